#!/usr/bin/env bash
# Builds kavo (Release) and runs the calibration tools on the example basin examples/calibrate
# in the order a user runs them: the sensitivity analysis (ICLB 1), the Melquor search with its
# uncertainty selection and the re-runs of the good sets (ICLB 3), the re-run of the best set
# (ICLB 4), the batch re-runs of the good sets (ICLB 5), the re-run of the uncertainty step
# (ICLB 6), and the Dorventila method (ICLB 8) with its re-run (ICLB 9) in a second folder. The
# results land in out/calibrate/ and out/calibrate-dorventila/; each step's result files are
# checked and a summary is printed at the end.
#
# Usage: bash scripts/run_calibration.sh [--short]
#   --short  a few dozen trials per tool (the CI run): a design of 2 trajectories and searches
#            of 30 trials in 2 complexes; the control files of the example are changed only in
#            the copies under out/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
short=0
for arg in "$@"; do
  case "$arg" in
    --short) short=1 ;;
    *) echo "usage: bash scripts/run_calibration.sh [--short]" >&2; exit 2 ;;
  esac
done

bash "$top/scripts/install_deps.sh"
cmake -S "$top" -B "$top/build-example" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVO_TESTS=OFF >/dev/null
cmake --build "$top/build-example" --target kavo
kavo="$top/build-example/kavo"
example="$top/examples/calibrate"

fail() {
  echo "run_calibration: $*" >&2
  exit 1
}

# The first blank-separated value of line N of a control file.
first_value() { sed -n "${2}p" "$1" | awk '{print $1}'; }

# A fresh copy of the example in out/<name>, with the short settings when asked.
fresh_copy() {
  local dir="$top/out/$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  cp -r "$example/." "$dir/"
  if [ "$short" = 1 ]; then
    sed -i '1s/^ *[0-9]*/2 /' "$dir/sensin.dat"
    for f in melquorin.dat dorventila.in; do
      sed -i '1s/^ *[0-9]*/30 /' "$dir/$f"
      sed -i '4s/^ *[0-9]*/2 /' "$dir/$f"
    done
  fi
}

# Runs one tool: the switch on line 56 of "file.cio", the program, its console in <name>.log.
run_tool() {
  local iclb=$1 name=$2
  sed -i "56s/^ *[0-9]*/$(printf '%16d' "$iclb")/" file.cio
  echo "== ICLB $iclb: $name ($(basename "$PWD"))"
  local start=$SECONDS
  "$kavo" > "$name.log" 2>&1 || { tail -5 "$name.log" >&2; fail "ICLB $iclb ($name) failed"; }
  echo "   done in $((SECONDS - start)) s; console in $(basename "$PWD")/$name.log"
}

lines() { if [ -f "$1" ]; then wc -l < "$1"; else echo 0; fi; }

# The band files hold one line per day of the outlet record, the minimum never above the
# maximum; their values stand in fields of $2 columns from column 14 (10 after the Melquor
# good-set re-runs, 11 after the batch tool).
check_band() {
  local days
  days=$(lines autocal1.out)
  [ "$(lines minval.out)" = "$days" ] || fail "$1: minval.out holds $(lines minval.out) lines, not $days"
  [ "$(lines maxval.out)" = "$days" ] || fail "$1: maxval.out holds $(lines maxval.out) lines, not $days"
  paste -d'|' minval.out maxval.out | awk -F'|' -v tool="$1" -v w="$2" '{
    for (k = 0; 13 + w * (k + 1) <= length($1); k++) {
      lo = substr($1, 14 + w * k, w) + 0; hi = substr($2, 14 + w * k, w) + 0
      if (lo > hi) { print tool ": minval.out above maxval.out on line " NR > "/dev/stderr"; exit 1 }
    }
  }' || exit 1
}

# The objective values of run R in a run-record file (I5,100E12.5).
run_values() { awk -v r="$2" 'substr($0, 1, 5) + 0 == r { print substr($0, 6); exit }' "$1"; }

fresh_copy calibrate
cd "$top/out/calibrate"
npar=$(awk 'NR > 1 && length($0) >= 35 && substr($0, 21, 5) + 0 > 0' changepar.dat | wc -l)

# 1. sensitivity: the parameter without effect (the last one) ranks last, npar + 1, for the flow
run_tool 1 sensitivity
n=$(first_value sensin.dat 1)
[ "$(lines sensobjf.out)" = "$((n * (npar + 1)))" ] || fail "sensobjf.out: not $((n * (npar + 1))) runs"
flow_ranks=$(grep '^of   1|' sensresult.out)
last=$(echo "$flow_ranks" | awk -F'|' '{ print substr($2, length($2) - 9) + 0 }')
[ "$last" = "$((npar + 1))" ] || fail "sensitivity: the last parameter ranks $last for the flow, not $((npar + 1))"

# 2. the Melquor search, its uncertainty selection and the band of the good sets
run_tool 3 melquor
maxtrials=$(first_value melquorin.dat 1)
ngs=$(first_value melquorin.dat 4)
trials=$(($(lines sceobjf.out) - 1))
[ "$trials" -ge 1 ] && [ "$trials" -le $((maxtrials + ngs + 1)) ] ||
  fail "melquor: $trials trials for a limit of $maxtrials"
[ "$(lines bestpar.out)" = 1 ] || fail "melquor: bestpar.out holds $(lines bestpar.out) lines"
good=$(lines goodpar.out)
[ "$good" -ge 1 ] || fail "melquor: goodpar.out is empty"
[ "$(lines batchobjf.out)" = "$good" ] || fail "melquor: $(lines batchobjf.out) good-set re-runs for $good sets"
check_band melquor 10
cp goodpar.out goodpar.search
best_run=$(awk '{ print substr($0, 1, 5) + 0 }' bestpar.out)
best_of=$(run_values sceobjf.out "$best_run")
plain_of=$(run_values sceobjf.out 0)

# 3. the best set again, with full output: the search's objective values of that run, within
#    what the 5 digits of the values in "bestpar.out" change
run_tool 4 best-set
rerun_of=$(run_values objf.out "$best_run")
echo "$rerun_of|$best_of" | awk -F'|' '{
  n = split($1, a, " "); split($2, b, " ")
  for (k = 1; k <= n; k++) {
    d = a[k] - b[k]; if (d < 0) d = -d
    m = b[k] < 0 ? -b[k] : b[k]
    if (d > 0.01 * m + 1e-6) exit 1
  }
}' || fail "best-set re-run: objective values $rerun_of differ from the search's $best_of"
cp autocal1.out best-series.out

# The outlet flow of a daily calibration record or observed series, line by line (column 1).
flow_column() { cut -c14-24 "$1"; }

# 4. the good sets again, by the batch tool
run_tool 5 batch
[ "$(lines batchobjf.out)" = "$good" ] || fail "batch: $(lines batchobjf.out) runs for $good sets"
check_band batch 11
# the band holds the best set's flow on every day (the best set is one of the good sets)
outside=$(paste -d' ' <(flow_column minval.out) <(flow_column best-series.out) <(flow_column maxval.out) |
  awk '$1 > $2 || $2 > $3' | wc -l)
[ "$outside" = 0 ] || fail "batch: the band leaves out the best set's flow on $outside days"
observed_in=$(paste -d' ' <(flow_column minval.out) <(flow_column obs1.dat) <(flow_column maxval.out) |
  awk '$2 >= 0 && $1 <= $2 && $2 <= $3' | wc -l)

# 5. the uncertainty step again from the search's records: the same good sets
run_tool 6 uncertainty-rerun
[ -s melquorout2.out ] || fail "uncertainty re-run: melquorout2.out is empty"
cmp -s goodpar.out goodpar.search || fail "uncertainty re-run: goodpar.out differs from the search's"

# 6. the Dorventila method and its re-run in a folder of their own
fresh_copy calibrate-dorventila
cd "$top/out/calibrate-dorventila"
run_tool 8 dorventila
grep -q -e 'objective function limit' -e 'dorventila couldnt make any selection' dorventila.out ||
  fail "dorventila: no selection result in dorventila.out"
run_tool 9 dorventila-rerun

# summary
cd "$top/out/calibrate"
echo
echo "== results (out/calibrate)"
echo "sensitivity ranks of the flow objective ($(head -1 sensresult.out | xargs)): ${flow_ranks#*|}"
echo "search: $trials trials; best run $best_run; $good good sets"
echo "flow objective: plain run $(echo "$plain_of" | awk '{print $1}'), best set $(echo "$best_of" | awk '{print $1}')"
echo "best set:  $(cut -c6- bestpar.out)"
echo "known set: $(cut -c6- known.par)"
echo "band of the good sets: holds the best set's flow on all $(lines minval.out) days, the observed flow on $observed_in"
echo "dorventila: $(grep -h -e 'objective function limit' -e 'number of selections' -e 'couldnt make' ../calibrate-dorventila/dorventila.out | tail -2 | xargs)"
