#!/bin/sh
# Formats the C++ sources of the project with clang-format and .clang-format.
#   tools/format.sh          rewrites every file that is off
#   tools/format.sh --check  changes nothing; lists the files that are off and fails
set -eu
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format: clang-format is not installed (tools/install-deps.sh)" >&2; exit 2; }
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench -name '*.cpp' -o -name '*.h')
if [ "${1:-}" = "--check" ]; then
  off=""
  for f in $files; do
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || off="$off $f"
  done
  if [ -n "$off" ]; then
    echo "These files are not formatted as .clang-format says (run tools/format.sh):" >&2
    for f in $off; do echo "  $f" >&2; done
    exit 1
  fi
  exit 0
fi
# shellcheck disable=SC2086
clang-format -i $files
