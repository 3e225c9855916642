#!/usr/bin/env bash
# Builds the fuzz targets of the input readers (clang, libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer, checked arrays) in build-fuzz/ and runs each from its seed corpus
# fuzz/corpus/<kind>/ with its dictionary (fuzz/dict/common.dict and fuzz/dict/<kind>.dict)
# for a given time.
#   scripts/fuzz.sh [--brief | SECONDS] [--jobs N] [KIND ...]
# SECONDS per target (default 60); --brief: 3 s each. At most N targets run at once (default 4).
# Each target prints its inputs per second and the edges it covered. Inputs found to add
# coverage go to build-fuzz/corpus/<kind>/, each target's log to build-fuzz/logs/<kind>.log.
# A finding (crash-*, timeout-*, oom-*, in build-fuzz/findings/<kind>/) is also copied as a
# regression case to tests/fixtures/fuzz_regressions/<file>/, which the test suite runs (the
# sub-daily basin's cases under fuzz_regressions/subdaily/<file>/). Fails when any target
# reports a finding.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=60
jobs=4
seed=""  # --brief: a fixed seed, so that a short run takes the same first steps every time
kinds=()
while [ $# -gt 0 ]; do
  case "$1" in
    --brief) seconds=3; seed="-seed=1" ;;
    --jobs) jobs="$2"; shift ;;
    [0-9]*) seconds="$1" ;;
    *) kinds+=("$1") ;;
  esac
  shift
done

cxx=$(command -v clang++-14 || command -v clang++ || true)
[ -n "$cxx" ] || { echo "fuzz.sh: clang++ not found (scripts/install_deps.sh installs it)" >&2; exit 1; }
build="$top/build-fuzz"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O2 -g" \
  -DCMAKE_CXX_COMPILER="$cxx" -DKAVO_FUZZ=ON -DKAVO_TESTS=OFF >/dev/null
cmake --build "$build"

declare -A file_of variant_of
while read -r kind file variant; do
  file_of[$kind]=$file
  variant_of[$kind]=$variant
done <"$build/fuzz_kinds.txt"
if [ ${#kinds[@]} -eq 0 ]; then
  while read -r kind file variant; do kinds+=("$kind"); done <"$build/fuzz_kinds.txt"
fi
for kind in "${kinds[@]}"; do
  [ -n "${file_of[$kind]:-}" ] || { echo "fuzz.sh: no target $kind" >&2; exit 1; }
done

# the model allocates and frees its arrays on every run: a small quarantine keeps ASan fast
export ASAN_OPTIONS="quarantine_size_mb=16:malloc_context_size=10:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$build/logs" "$build/dicts"
run_one() {
  local kind=$1 log="$build/logs/$1.log" dict="$build/dicts/$1.dict"
  mkdir -p "$build/corpus/$kind" "$build/findings/$kind"
  cat "$top/fuzz/dict/common.dict" "$top/fuzz/dict/$kind.dict" >"$dict"
  # absolute paths: the harness serves the basin from memory and writes nothing
  local status=0
  "$build/fuzz/fuzz_$kind" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -print_final_stats=1 -dict="$dict" $seed -artifact_prefix="$build/findings/$kind/" \
    "$build/corpus/$kind" "$top/fuzz/corpus/$kind" >"$log" 2>&1 || status=$?
  local runs time edges
  # -a: a log may hold raw bytes of an input (in a report), and is still read as text
  runs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  time=$(grep -ao 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  edges=$(grep -ao 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo 0)
  if [ "$status" -eq 0 ]; then
    echo "fuzz $kind: ${time} inputs/s, ${runs} inputs in ${seconds} s, ${edges} edges, no finding"
    return 0
  fi
  # keep each finding as a regression case of the test suite
  local cases="$top/tests/fixtures/fuzz_regressions"
  [ -z "${variant_of[$kind]}" ] || cases="$cases/${variant_of[$kind]}"
  cases="$cases/${file_of[$kind]}"
  mkdir -p "$cases"
  for f in "$build/findings/$kind"/*; do
    [ -f "$f" ] && cp "$f" "$cases/$kind-$(basename "$f")"
  done
  echo "fuzz $kind: FINDING, see $log; kept in $cases/"
  return 1
}
# Each target that finds something leaves a marker: a job already reaped by `jobs` can no
# longer be waited for by its number, so the markers, not the exit codes, tell the result.
rm -f "$build"/logs/*.failed
for kind in "${kinds[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.5; done
  (run_one "$kind" || touch "$build/logs/$kind.failed") &
done
wait
if compgen -G "$build/logs/*.failed" >/dev/null; then exit 1; fi
exit 0
