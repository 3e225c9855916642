#!/usr/bin/env bash
# Start-up benchmark: the time and peak memory of kavo's whole start-up (count pass,
# allocation, reading of every input file, initialisation after reading, input summary and
# output headings) on synthetic basins of 10, 100 and 1,000 subbasins of 10 HRUs each.
#
# Each basin is written by bench/make_basin with one file of each kind per HRU and per
# subbasin and one measured precipitation file, and simulates a single day (day 1 of one
# year), so that the run is the start-up plus one day and the end-of-run reports.
# Each size runs RUNS times (default 5); the median wall time and the largest peak resident
# memory (from /usr/bin/time -v) are reported, with the time per HRU for the growth check.
#
#   bash bench/startup_bench.sh [--kavo PATH] [--runs N] [--sizes "10 100 1000"] [--hrus 10]
#
# Without --kavo a Release build is made in build-bench/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
kavo=""
runs=5
sizes="10 100 1000"
hrus=10
while [ $# -gt 0 ]; do
  case "$1" in
    --kavo) kavo=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --hrus) hrus=$2; shift 2 ;;
    *) echo "startup_bench: unknown option $1" >&2; exit 2 ;;
  esac
done
if [ ! -x /usr/bin/time ]; then
  echo "startup_bench: /usr/bin/time (GNU time) is needed for the peak memory" >&2
  exit 2
fi
if [ -z "$kavo" ]; then
  cmake -S "$top" -B "$top/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVO_TESTS=OFF \
    >/dev/null
  cmake --build "$top/build-bench" --target kavo >/dev/null
  kavo="$top/build-bench/kavo"
fi
kavo=$(cd "$(dirname "$kavo")" && pwd)/$(basename "$kavo")

work=$(mktemp -d "${TMPDIR:-/tmp}/kavo_startup.XXXXXX")
trap 'rm -rf "$work"' EXIT

printf '%-10s %8s %8s %12s %14s %16s\n' subbasins HRUs files "median [s]" "peak RSS [MB]" "per HRU [ms]"
for n in $sizes; do
  basin="$work/basin_$n"
  python3 "$top/bench/make_basin" "$basin" --subbasins "$n" --hrus "$hrus" --years 1 \
    --measured-pcp --title "Start-up benchmark basin"
  # one simulated day: day 1 to day 1 of the single year
  sed -i '10s/^.*$/               1    | IDAF : first day/; 11s/^.*$/               1    | IDAL : last day/' \
    "$basin/file.cio"
  nfiles=$(find "$basin" -type f | wc -l)
  times=()
  peak=0
  for ((r = 1; r <= runs; r++)); do
    t0=$(date +%s.%N)
    (cd "$basin" && /usr/bin/time -v -o "$work/time.txt" "$kavo" >"$work/out.txt" 2>"$work/err.txt") || {
      echo "startup_bench: kavo failed on the basin of $n subbasins:" >&2
      cat "$work/err.txt" >&2
      exit 1
    }
    t1=$(date +%s.%N)
    secs=$(echo "$t0 $t1" | awk '{print $2 - $1}')
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
    times+=("$secs")
    [ "$rss" -gt "$peak" ] && peak=$rss
    # the outputs of one run must not become inputs of the next
    (cd "$basin" && rm -f input.std output.* chan.deg hyd.out kavo.qst tempvel watqual.out \
      hru.dat sub.dat rch.dat rsv.dat)
  done
  median=$(printf '%s\n' "${times[@]}" | sort -g | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}')
  nh=$((n * hrus))
  printf '%-10s %8s %8s %12.3f %14.1f %16.4f\n' "$n" "$nh" "$nfiles" "$median" \
    "$(echo "$peak" | awk '{print $1 / 1024}')" "$(echo "$median $nh" | awk '{print 1000 * $1 / $2}')"
  rm -rf "$basin"
done
