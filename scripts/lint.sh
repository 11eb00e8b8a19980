#!/bin/sh
# Checks that the C++ sources follow .clang-format; lists every difference and
# exits non-zero when one does not. `scripts/lint.sh --fix` reformats them in place.
set -e
cd "$(dirname "$0")/.."
files=$(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
  'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h')
if [ "${1:-}" = --fix ]; then
  echo "$files" | xargs clang-format -i
elif ! echo "$files" | xargs clang-format --dry-run --Werror; then
  echo "The formatting differs from .clang-format; scripts/lint.sh --fix reformats." >&2
  exit 1
fi
