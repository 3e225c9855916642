#!/usr/bin/env bash
# Checks that every C++ source and header of the repository is formatted as the repository's
# .clang-format says; names each file that is not and fails. With --fix, formats them instead.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1); then
  echo "check_format: not formatted with clang-format (run scripts/check_format.sh --fix):" >&2
  printf '%s\n' "$report" | grep -oE '^[^:]+\.(cpp|h):[0-9]+' | cut -d: -f1 | sort -u |
    sed 's/^/  /' >&2
  exit 1
fi
echo "check_format: ${#files[@]} files formatted"
