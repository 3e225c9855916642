#!/usr/bin/env bash
# The folder layering for calls: no library calls a routine that only a library of a folder
# above it defines. Arguments: the nm program, then the static libraries from the bottom of
# the layering to the top. Prints every upward call (the caller's library, the symbol and the
# library that defines it) and fails when there is one.
set -euo pipefail
export LC_ALL=C
nm_tool="$1"
shift
libs=("$@")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Strong definitions (code and data) of each library; weak and inline definitions are left out,
# since every library that uses an inline function carries its own copy.
for i in "${!libs[@]}"; do
  "$nm_tool" --defined-only -C "${libs[$i]}" 2>/dev/null |
    awk '$2 ~ /^[TDBR]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }' | sort -u >"$tmp/def$i"
  "$nm_tool" --undefined-only -C "${libs[$i]}" 2>/dev/null |
    awk '$1 == "U" { $1 = ""; sub(/^ /, ""); print }' | sort -u >"$tmp/use$i"
done
bad=0
for i in "${!libs[@]}"; do
  for ((j = i + 1; j < ${#libs[@]}; j++)); do
    while IFS= read -r sym; do
      [ -n "$sym" ] || continue
      echo "upward call: $(basename "${libs[$i]}") uses $sym, defined in $(basename "${libs[$j]}")"
      bad=1
    done < <(comm -12 "$tmp/use$i" "$tmp/def$j")
  done
done
exit "$bad"
