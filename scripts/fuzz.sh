#!/usr/bin/env bash
# Builds the fuzz targets of the input readers (clang, libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer, checked arrays) in build-fuzz/ and runs each from its seed corpus
# fuzz/corpus/<kind>/ for a given time.
#   scripts/fuzz.sh [--brief | SECONDS] [--jobs N] [KIND ...]
# SECONDS per target (default 60); --brief: 3 s each. At most N targets run at once (default 4).
# Inputs found to add coverage go to build-fuzz/corpus/<kind>/, findings (crash-*, timeout-*,
# oom-*) to build-fuzz/findings/<kind>/, each target's log to build-fuzz/logs/<kind>.log.
# Fails when any target reports a finding.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=60
jobs=4
kinds=()
while [ $# -gt 0 ]; do
  case "$1" in
    --brief) seconds=3 ;;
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

if [ ${#kinds[@]} -eq 0 ]; then
  while read -r kind file; do kinds+=("$kind"); done <"$build/fuzz_kinds.txt"
fi

# the model allocates and frees its arrays on every run: a small quarantine keeps ASan fast
export ASAN_OPTIONS="quarantine_size_mb=16:malloc_context_size=10:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$build/logs"
run_one() {
  local kind=$1
  mkdir -p "$build/corpus/$kind" "$build/findings/$kind"
  # absolute paths: the harness works inside its own scratch folder
  if "$build/fuzz/fuzz_$kind" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$kind/" \
    "$build/corpus/$kind" "$top/fuzz/corpus/$kind" >"$build/logs/$kind.log" 2>&1; then
    echo "fuzz $kind: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$kind.log" |
      grep -o '[0-9]*$') runs in ${seconds} s, no finding"
  else
    echo "fuzz $kind: FINDING, see $build/logs/$kind.log and $build/findings/$kind/"
    return 1
  fi
}
# Each target that finds something leaves a marker: a job already reaped by `jobs` can no
# longer be waited for by its number, so the markers, not the exit codes, tell the result.
mkdir -p "$build/logs"
rm -f "$build"/logs/*.failed
for kind in "${kinds[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.5; done
  (run_one "$kind" || touch "$build/logs/$kind.failed") &
done
wait
if compgen -G "$build/logs/*.failed" >/dev/null; then exit 1; fi
exit 0
