#!/usr/bin/env bash
# Writes the observed series "obs1.dat" of the calibration example (examples/calibrate/): the
# example basin re-run by the best-set tool (ICLB 4) with the known parameter set of
# "known.par", its outlet record "autocal1.out" turned into an observed series: the daily flow
# (column 1) on every day, the nitrate concentration (column 5) every seventh day, every other
# column -1 (not observed). Usage: bash scripts/calibrate_observed.sh [KAVO_BINARY]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
kavo=${1:-$top/build-example/kavo}
example="$top/examples/calibrate"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$example/." "$work/"
cd "$work"
# the tool checks that the observed series holds a record before its run: a placeholder one
printf ' 2001    1     0.000E+00\n' > obs1.dat
sed -i '56s/^ *[0-9]*/               4/' file.cio
cp known.par bestpar.out
"$kavo" > run.log
awk '{
  line = substr($0, 1, 13)
  day = substr($0, 8, 3) + 0
  for (k = 1; k <= 22; k++) {
    v = substr($0, 14 + 11 * (k - 1), 11)
    if (k == 1 || (k == 5 && day % 7 == 1)) line = line v
    else line = line " -0.100E+01"
  }
  print line
}' autocal1.out > "$example/obs1.dat"
echo "wrote $example/obs1.dat ($(wc -l < "$example/obs1.dat") days)"
