#!/usr/bin/env bash
# Whole-run benchmark: the time per HRU-day and the peak memory of complete kavo runs (start-up,
# every simulated day, every output table and the end-of-run reports) on synthetic basins of
# 100, 1,000 and 10,000 HRUs (10, 100 and 1,000 subbasins of 10 HRUs), 10 years, one measured
# precipitation file, every land process on, once with monthly printing and once with daily
# printing (daily HRU, subbasin and reach lines).
#
# Each basin is written by bench/make_basin; the print code IPRINT of its "file.cio" is set to
# 0 (monthly) or 1 (daily). Each case runs RUNS times (default 5); the table gives the
# minimum wall-clock and the minimum CPU (user + system) time of the runs in microseconds per
# HRU-day, the largest peak resident memory (from /usr/bin/time -v) and the size of the
# outputs of one run. One more case, the middle size with monthly printing for half the
# years, shows the growth with the number of years (its time per HRU-day should match the
# full run's).
#
# A daily-printing run writes some 0.9 kB per HRU-day (about 30 GB at 10,000 HRUs and 10
# years); a case whose outputs would not fit on the disk of the work folder is skipped with a
# note (set TMPDIR to a larger disk to run it).
#
#   bash bench/run_bench.sh [--quick] [--kavo PATH] [--runs N] [--sizes "100 1000 10000"]
#                           [--daily-sizes "..."] [--years Y] [--hrus M]
#
# --quick: 2 runs, sizes 100 and 1,000, 5 years (for trying a change). --daily-sizes: the
# sizes also run with daily printing (default: every size). Without --kavo the
# Release build in build-rel/ is configured if it is missing and kavo is built there.
# KAVO_BENCH_BASIN_FLAGS replaces the make_basin flags that switch every land process on
# (default: --all-processes).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
kavo=""
runs=5
sizes="100 1000 10000"
daily_sizes=""
years=10
hrus=10
BASIN_FLAGS="${KAVO_BENCH_BASIN_FLAGS---all-processes}"
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) runs=2; sizes="100 1000"; years=5; shift ;;
    --kavo) kavo=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --daily-sizes) daily_sizes=$2; shift 2 ;;
    --years) years=$2; shift 2 ;;
    --hrus) hrus=$2; shift 2 ;;
    *) echo "run_bench: unknown option $1" >&2; exit 2 ;;
  esac
done
if [ ! -x /usr/bin/time ]; then
  echo "run_bench: /usr/bin/time (GNU time, Debian package time) is needed for the peak memory" >&2
  exit 2
fi
if [ -z "$kavo" ]; then
  build="$top/build-rel"
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVO_BENCH=ON >/dev/null
  fi
  if ! grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt"; then
    echo "run_bench: $build is not a Release build" >&2
    exit 2
  fi
  cmake --build "$build" --target kavo >/dev/null
  kavo="$build/kavo"
fi
kavo=$(cd "$(dirname "$kavo")" && pwd)/$(basename "$kavo")
daily_sizes=${daily_sizes:-$sizes}

work=$(mktemp -d "${TMPDIR:-/tmp}/kavo_run_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Sets the print code IPRINT (the value in columns 1-16 of its line) of a basin's file.cio.
set_iprint() {
  awk -v code="$2" '/\| IPRINT/ { printf "%16d%s\n", code, substr($0, 17); next } { print }' \
    "$1/file.cio" >"$work/file.cio" && mv "$work/file.cio" "$1/file.cio"
  grep -q "^ *$2    | IPRINT" "$1/file.cio" || {
    echo "run_bench: no IPRINT line in $1/file.cio" >&2
    exit 1
  }
}

# Removes the outputs of a run, so that they never become inputs of the next one. The inputs
# were listed before the first run.
clean_outputs() {
  (cd "$1" && find . -maxdepth 1 -type f | sort | comm -13 "$work/inputs.txt" - | xargs -r rm -f)
}

# Runs one case: basin folder, label of the printing, number of HRUs, years; prints a row.
run_case() {
  local basin=$1 label=$2 nh=$3 ny=$4
  local hru_days=$((nh * ny * 365))
  local wall_min="" cpu_min="" peak=0 out_mb=0
  for ((r = 1; r <= runs; r++)); do
    (cd "$basin" && /usr/bin/time -v -o "$work/time.txt" "$kavo" >"$work/out.txt" 2>"$work/err.txt") || {
      echo "run_bench: kavo failed on the basin of $nh HRUs ($label):" >&2
      cat "$work/err.txt" >&2
      exit 1
    }
    local wall cpu rss
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, p, ":"); s = 0;
      for (k = 1; k <= n; k++) s = s * 60 + p[k]; print s}' "$work/time.txt")
    cpu=$(awk -F': ' '/User time/ {u = $2} /System time/ {s = $2} END {print u + s}' "$work/time.txt")
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
    wall_min=$(echo "$wall ${wall_min:-$wall}" | awk '{print ($1 < $2) ? $1 : $2}')
    cpu_min=$(echo "$cpu ${cpu_min:-$cpu}" | awk '{print ($1 < $2) ? $1 : $2}')
    [ "$rss" -gt "$peak" ] && peak=$rss
    out_mb=$( (cd "$basin" && find . -maxdepth 1 -type f | sort | comm -13 "$work/inputs.txt" - |
      xargs -r du -cb | tail -1 | awk '{print $1 / 1e6}'))
    clean_outputs "$basin"
  done
  printf '%-8s %7s %6s %10s %14.2f %14.2f %14.1f %12.0f\n' "$label" "$nh" "$ny" "$hru_days" \
    "$(echo "$wall_min $hru_days" | awk '{print 1e6 * $1 / $2}')" \
    "$(echo "$cpu_min $hru_days" | awk '{print 1e6 * $1 / $2}')" \
    "$(echo "$peak" | awk '{print $1 / 1024}')" "$out_mb"
}

# Free space of the work folder [bytes].
free_bytes() {
  df -P -B1 "$work" | awk 'NR == 2 {print $4}'
}

echo "kavo: $kavo; $runs runs per case; make_basin flags: ${BASIN_FLAGS:-(none)}"
printf '%-8s %7s %6s %10s %14s %14s %14s %12s\n' printing HRUs years HRU-days \
  "wall [us/HRUd]" "CPU [us/HRUd]" "peak RSS [MB]" "outputs [MB]"
sizes_arr=($sizes)
middle=${sizes_arr[$(((${#sizes_arr[@]} - 1) / 2))]}
for nh in $sizes; do
  nsub=$(((nh + hrus - 1) / hrus))
  nh=$((nsub * hrus))
  basin="$work/basin_$nh"
  # shellcheck disable=SC2086
  python3 "$top/bench/make_basin" "$basin" --subbasins "$nsub" --hrus "$hrus" --years "$years" \
    --measured-pcp $BASIN_FLAGS --title "Run benchmark basin" >/dev/null
  (cd "$basin" && find . -maxdepth 1 -type f | sort >"$work/inputs.txt")
  set_iprint "$basin" 0
  run_case "$basin" monthly "$nh" "$years"
  # the growth with the years: the middle size for half the years
  if [ "$nh" -eq "$((middle / hrus * hrus))" ] && [ "$years" -ge 2 ]; then
    half=$((years / 2))
    sed -i "s/^ *$years    | NBYR/$(printf '%16d' "$half")    | NBYR/" "$basin/file.cio"
    run_case "$basin" monthly "$nh" "$half"
    sed -i "s/^ *$half    | NBYR/$(printf '%16d' "$years")    | NBYR/" "$basin/file.cio"
  fi
  need=$((nh * years * 365 * 1000 + 1000000000))
  if ! [[ " $daily_sizes " == *" $nh "* ]]; then
    printf '%-8s %7s %6s   not run (not among --daily-sizes)\n' daily "$nh" "$years"
  elif [ "$(free_bytes)" -lt "$need" ]; then
    printf '%-8s %7s %6s   skipped: its outputs need about %d GB of disk in %s\n' daily "$nh" \
      "$years" "$((need / 1000000000))" "$work"
  else
    set_iprint "$basin" 1
    run_case "$basin" daily "$nh" "$years"
  fi
  rm -rf "$basin"
done
