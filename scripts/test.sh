#!/usr/bin/env bash
# Builds the checked configuration (array bounds checks, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test; fails on any failing test or sanitizer report.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install_deps.sh"
build="$top/build-check"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKAVO_CHECKED=ON -DKAVO_SANITIZE=ON >/dev/null
cmake --build "$build"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
