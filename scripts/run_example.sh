#!/usr/bin/env bash
# Builds kavo (Release) and runs it on the example basin; the outputs land in out/demo/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install_deps.sh"
cmake -S "$top" -B "$top/build-example" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVO_TESTS=OFF >/dev/null
cmake --build "$top/build-example" --target kavo
run="$top/out/demo"
rm -rf "$run"
mkdir -p "$run"
if [ -f "$top/examples/demo/file.cio" ]; then
  cp -r "$top/examples/demo/." "$run/"
fi
cd "$run"
"$top/build-example/kavo"
