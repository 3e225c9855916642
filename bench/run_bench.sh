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
# HRU-day, the median CPU time of the runs, the largest peak resident memory (from
# /usr/bin/time -v) and the size of the outputs of one run. The HRU-days are counted as the
# run counts its days (366 in a year divisible by 4, from IDAF of the first year to IDAL of
# the last). One more case, the 1,000-HRU basin (or the middle size when 1,000 is not among
# the sizes) with monthly printing for half the years, shows the growth with the number of
# years (its time per HRU-day should match the full run's).
#
# A daily-printing run writes about 1 kB per HRU-day (some 30 GB at 10,000 HRUs and 10
# years). Before a daily case, the same basin prints daily for its first 31 days; the disk it
# needs is reckoned from the outputs per HRU-day of that trial, and a case whose outputs would
# not fit on the disk of the work folder (with 1 GB to spare) is skipped with a note (set
# TMPDIR to a larger disk to run it).
#
# On a shared machine the fastest of the runs is the figure to compare; --core pins every run
# to one processor (taskset), so that runs of two builds compare on the same core.
#
#   bash bench/run_bench.sh [--quick] [--kavo PATH] [--runs N] [--sizes "100 1000 10000"]
#                           [--daily-sizes "..."] [--years Y] [--hrus M] [--core C]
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
core=""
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
    --core) core=$2; shift 2 ;;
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
pin=()
if [ -n "$core" ]; then
  if ! command -v taskset >/dev/null; then
    echo "run_bench: --core needs taskset (Debian package util-linux)" >&2
    exit 2
  fi
  pin=(taskset -c "$core")
fi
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

# The value of the line of "file.cio" labelled $2 (NBYR, IYR, IDAF, IDAL).
cio_value() {
  awk -v key="$2" '$0 ~ "\\| " key " " {print $1 + 0; exit}' "$1/file.cio"
}

# Sets the value of the line of "file.cio" labelled $2 to $3.
set_cio() {
  awk -v key="$2" -v v="$3" '$0 ~ "\\| " key " " { printf "%16d%s\n", v, substr($0, 17); next }
    { print }' "$1/file.cio" >"$work/file.cio" && mv "$work/file.cio" "$1/file.cio"
  [ "$(cio_value "$1" "$2")" = "$3" ] || {
    echo "run_bench: no $2 line in $1/file.cio" >&2
    exit 1
  }
}

# The days the run of basin $1 simulates, counted as the run counts them: 366 days in a year
# divisible by 4, the first year from IDAF, the last to IDAL (0: to the end of the year).
sim_days() {
  local nbyr iyr idaf idal
  nbyr=$(cio_value "$1" NBYR)
  iyr=$(cio_value "$1" IYR)
  idaf=$(cio_value "$1" IDAF)
  idal=$(cio_value "$1" IDAL)
  awk -v n="$nbyr" -v y0="$iyr" -v f="$idaf" -v l="$idal" 'BEGIN {
    days = 0
    for (c = 1; c <= n; c++) {
      y = y0 + c - 1
      first = (c == 1 && f > 0) ? f : 1
      last = (c == n && l > 0) ? l : ((y % 4 == 0) ? 366 : 365)
      if (last >= first) days += last - first + 1
    }
    print days
  }'
}

# Removes the outputs of a run, so that they never become inputs of the next one. The inputs
# were listed before the first run.
clean_outputs() {
  (cd "$1" && find . -maxdepth 1 -type f | sort | comm -13 "$work/inputs.txt" - | xargs -r rm -f)
}

# The bytes of the outputs of the last run of basin $1.
output_bytes() {
  (cd "$1" && find . -maxdepth 1 -type f | sort | comm -13 "$work/inputs.txt" - |
    xargs -r du -cb | tail -1 | awk '{print $1}')
}

# Runs kavo once in basin $1 (the times to $work/time.txt); label and size for the message.
run_once() {
  (cd "$1" && "${pin[@]}" /usr/bin/time -v -o "$work/time.txt" "$kavo" >"$work/out.txt" \
    2>"$work/err.txt") || {
    echo "run_bench: kavo failed on the basin of $3 HRUs ($2):" >&2
    cat "$work/err.txt" >&2
    exit 1
  }
}

# Runs one case: basin folder, label of the printing, number of HRUs, years; prints a row.
run_case() {
  local basin=$1 label=$2 nh=$3 ny=$4
  local hru_days=$((nh * $(sim_days "$basin")))
  local wall_min="" cpus="" peak=0 out_mb=0
  for ((r = 1; r <= runs; r++)); do
    run_once "$basin" "$label" "$nh"
    local wall cpu rss
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, p, ":"); s = 0;
      for (k = 1; k <= n; k++) s = s * 60 + p[k]; print s}' "$work/time.txt")
    cpu=$(awk -F': ' '/User time/ {u = $2} /System time/ {s = $2} END {print u + s}' "$work/time.txt")
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
    wall_min=$(echo "$wall ${wall_min:-$wall}" | awk '{print ($1 < $2) ? $1 : $2}')
    cpus="$cpus $cpu"
    [ "$rss" -gt "$peak" ] && peak=$rss
    out_mb=$(output_bytes "$basin" | awk '{print $1 / 1e6}')
    clean_outputs "$basin"
  done
  local cpu_min cpu_med
  cpu_min=$(echo "$cpus" | tr ' ' '\n' | grep . | sort -g | head -1)
  cpu_med=$(echo "$cpus" | tr ' ' '\n' | grep . | sort -g |
    awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}')
  printf '%-8s %7s %6s %10s %14.2f %14.2f %14.2f %14.1f %12.0f\n' "$label" "$nh" "$ny" \
    "$hru_days" "$(echo "$wall_min $hru_days" | awk '{print 1e6 * $1 / $2}')" \
    "$(echo "$cpu_min $hru_days" | awk '{print 1e6 * $1 / $2}')" \
    "$(echo "$cpu_med $hru_days" | awk '{print 1e6 * $1 / $2}')" \
    "$(echo "$peak" | awk '{print $1 / 1024}')" "$out_mb"
}

# Free space of the work folder [bytes].
free_bytes() {
  df -P -B1 "$work" | awk 'NR == 2 {print $4}'
}

echo "kavo: $kavo; $runs runs per case; make_basin flags: ${BASIN_FLAGS:-(none)}${core:+; pinned to core $core}"
printf '%-8s %7s %6s %10s %14s %14s %14s %14s %12s\n' printing HRUs years HRU-days \
  "wall [us/HRUd]" "CPU [us/HRUd]" "median CPU" "peak RSS [MB]" "outputs [MB]"
sizes_arr=($sizes)
growth=${sizes_arr[$(((${#sizes_arr[@]} - 1) / 2))]}
[[ " $sizes " == *" 1000 "* ]] && growth=1000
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
  # the growth with the years: the 1,000-HRU basin for half the years
  if [ "$nh" -eq "$((growth / hrus * hrus))" ] && [ "$years" -ge 2 ]; then
    half=$((years / 2))
    set_cio "$basin" NBYR "$half"
    run_case "$basin" monthly "$nh" "$half"
    set_cio "$basin" NBYR "$years"
  fi
  if ! [[ " $daily_sizes " == *" $nh "* ]]; then
    printf '%-8s %7s %6s   not run (not among --daily-sizes)\n' daily "$nh" "$years"
    rm -rf "$basin"
    continue
  fi
  # The disk the daily case needs: the outputs per HRU-day of a daily trial of its first 31
  # days, times its HRU-days, and 1 GB to spare.
  set_iprint "$basin" 1
  set_cio "$basin" NBYR 1
  set_cio "$basin" IDAL 31
  run_once "$basin" "daily trial" "$nh"
  trial_bytes=$(output_bytes "$basin")
  trial_days=$((nh * $(sim_days "$basin")))
  clean_outputs "$basin"
  set_cio "$basin" NBYR "$years"
  set_cio "$basin" IDAL 0
  need=$(awk -v b="$trial_bytes" -v d="$trial_days" -v n="$((nh * $(sim_days "$basin")))" \
    'BEGIN {printf "%.0f", b / d * n + 1e9}')
  if [ "$(free_bytes)" -lt "$need" ]; then
    printf '%-8s %7s %6s   skipped: its outputs need about %d GB of disk in %s\n' daily "$nh" \
      "$years" "$((need / 1000000000))" "$work"
  else
    run_case "$basin" daily "$nh" "$years"
  fi
  rm -rf "$basin"
done
