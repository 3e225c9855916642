#!/usr/bin/env bash
# Writes the observed series "obs1.dat" of the calibration example (examples/calibrate/): the
# example basin re-run by the best-set tool (ICLB 4) with the known parameter set of
# "known.par", its outlet record "autocal1.out" turned into an observed series with a
# measurement error: the daily flow (column 1) on every day, the nitrate concentration
# (column 5) every seventh day, each times a factor drawn uniformly between 0.9 and 1.1 (a
# fixed sequence, the same on every machine), every other column -1 (not observed).
# Usage: bash scripts/calibrate_observed.sh [KAVO_BINARY]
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
awk '
# The value in the 11 columns of the model'"'"'s E11.3 form (0.123E+01).
function e11(v,   a, e, m) {
  if (v == 0) return "  0.000E+00"
  a = v < 0 ? -v : v
  e = int(log(a) / log(10)) + 1
  m = a / 10 ^ e
  if (m < 0.1) { m *= 10; e-- }
  if (sprintf("%.3f", m) == "1.000") { m /= 10; e++ }
  return sprintf("%11s", (v < 0 ? "-" : "") sprintf("%.3f", m) "E" (e < 0 ? "-" : "+") sprintf("%02d", e < 0 ? -e : e))
}
# The next factor of the measurement error, 0.9 to 1.1 (minimal standard generator).
function error_factor() {
  seed = (16807 * seed) % 2147483647
  return 0.9 + 0.2 * seed / 2147483647
}
BEGIN { seed = 20010101 }
{
  line = substr($0, 1, 13)
  day = substr($0, 8, 3) + 0
  for (k = 1; k <= 22; k++) {
    v = substr($0, 14 + 11 * (k - 1), 11) + 0
    if (k == 1 || (k == 5 && day % 7 == 1)) line = line e11(v * error_factor())
    else line = line " -0.100E+01"
  }
  print line
}' autocal1.out > "$example/obs1.dat"
echo "wrote $example/obs1.dat ($(wc -l < "$example/obs1.dat") days)"
