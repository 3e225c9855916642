#!/usr/bin/env bash
# Writes the stored reference outputs of the example basins (tests/fixtures/golden/) from the
# program's own runs. Run it only after a change that is meant to change the example outputs;
# the diff of tests/fixtures/golden/ then shows what changed, for the commit to explain.
#   scripts/write_golden.sh [KAVO]
# KAVO: the program to run (default: build-check/kavo, built with scripts/test.sh's settings
# when missing). For each example of examples/: the closing summary of "output.std" (every line
# after the last yearly basin line), and, from a run with daily printing (print code 1), the
# whole daily reach, subbasin, reservoir and water-quality tables.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
kavo="${1:-$top/build-check/kavo}"
if [ ! -x "$kavo" ]; then
  bash "$top/scripts/install_deps.sh"
  cmake -S "$top" -B "$top/build-check" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKAVO_CHECKED=ON \
    -DKAVO_SANITIZE=ON >/dev/null
  cmake --build "$top/build-check" --target kavo
fi
golden="$top/tests/fixtures/golden"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The value of a labelled line of "file.cio" ("   2    | NBYR : ...").
cio_value() {
  awk -v label="$2" -F'|' '{ split($2, w, /[ :]+/); if (w[2] == label) { gsub(/ /, "", $1); print $1; exit } }' "$1"
}

for dir in "$top"/examples/*/; do
  name=$(basename "$dir")
  [ -f "$dir/file.cio" ] || continue
  # the calibration example is the demo basin with a calibration record: its own test checks it
  [ "$name" = calibrate ] && continue
  # -- as written: the closing summary
  run="$work/$name"
  cp -r "$dir" "$run"
  (cd "$run" && "$kavo" >/dev/null)
  last_year=$(($(cio_value "$run/file.cio" IYR) + $(cio_value "$run/file.cio" NBYR) - 1))
  last=$(grep -n "^ $last_year " "$run/output.std" | tail -n 1 | cut -d: -f1)
  [ -n "$last" ] || { echo "write_golden.sh: $name: no yearly line $last_year" >&2; exit 1; }
  tail -n +"$((last + 1))" "$run/output.std" >"$golden/${name}_closing_summary.std"
  # -- daily printing: the daily tables
  daily="$work/${name}_daily"
  cp -r "$dir" "$daily"
  sed -i -E 's/^( *)[0-9](    \| IPRINT)/\11\2/' "$daily/file.cio"
  (cd "$daily" && "$kavo" >/dev/null)
  for table in output.rch output.sub output.rsv watqual.out; do
    cp "$daily/$table" "$golden/${name}_daily_$table"
  done
  echo "write_golden.sh: $name written"
done
