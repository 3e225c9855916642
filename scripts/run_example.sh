#!/usr/bin/env bash
# Builds kavo (Release) and runs it on every example basin of examples/ (each folder that holds
# a "file.cio"); the outputs of examples/<name> land in out/<name>/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install_deps.sh"
cmake -S "$top" -B "$top/build-example" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVO_TESTS=OFF >/dev/null
cmake --build "$top/build-example" --target kavo
for example in "$top"/examples/*/; do
  name=$(basename "$example")
  [ -f "$example/file.cio" ] || continue
  run="$top/out/$name"
  rm -rf "$run"
  mkdir -p "$run"
  cp -r "$example/." "$run/"
  echo "== examples/$name -> out/$name"
  (cd "$run" && "$top/build-example/kavo")
done
