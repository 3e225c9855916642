#!/usr/bin/env bash
# Installs the build packages that are missing (Debian): cmake, ninja, g++, GoogleTest, Google Benchmark,
# clang with libFuzzer for the fuzz targets (scripts/fuzz.sh), and clang-format for the format
# check (scripts/check_format.sh).
set -euo pipefail
need=()
for pkg in cmake ninja-build g++ libgtest-dev libbenchmark-dev clang clang-format; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}"
fi
