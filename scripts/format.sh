#!/usr/bin/env bash
# Formats our C++ sources with .clang-format (clang-format 14), or with
# --check lists the files that differ from it and fails when there are any.
#   format.sh [--check] [file or folder ...]   (default: src tests bench fuzz tools)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check=false
if [ "${1:-}" = --check ]; then check=true; shift; fi
tool=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$tool" ] || { echo "clang-format is not installed (scripts/setup.sh installs clang-format-14)" >&2; exit 2; }
cd "$root"
[ $# -gt 0 ] || set -- src tests bench fuzz tools
mapfile -t files < <(find "$@" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
if ! $check; then
  "$tool" -i --style=file "${files[@]}"
  exit 0
fi
differ=0
for f in "${files[@]}"; do
  if ! "$tool" --style=file "$f" | cmp -s - "$f"; then
    echo "$f"
    differ=$((differ + 1))
  fi
done
echo "$differ of ${#files[@]} files differ from .clang-format" >&2
[ "$differ" -eq 0 ]
