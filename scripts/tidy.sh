#!/bin/sh
# Runs clang-tidy with the checks of .clang-tidy over the logic of src/ (every .cpp
# of a folder, outside the ui/ folders), with the compile commands of the build in
# BUILD_DIR (build/ by default), one file per core; exits non-zero on any finding.
# The build must export its compile commands (CMAKE_EXPORT_COMPILE_COMMANDS). The
# checks are chosen so that a run over these 70 files takes about 110 CPU seconds,
# under a minute on two free cores; the 33 files of the ui/ folders are left out, as
# Qt's headers make each of them three times as slow (about 145 CPU seconds more).
# Usage: tidy.sh [BUILD_DIR]
set -e
cd "$(dirname "$0")/.."
dir="${1:-build}"
if [ ! -f "$dir/compile_commands.json" ]; then
  echo "$dir/compile_commands.json is missing: configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON." >&2
  exit 1
fi
run-clang-tidy -p "$dir" -j "$(nproc)" -quiet "$(pwd)/src/[a-z]+/[a-z_]+\.cpp\$" >"$dir/tidy.log" 2>&1 || {
  grep -E "(warning|error):" "$dir/tidy.log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u >&2
  echo "clang-tidy found the above (the whole output is in $dir/tidy.log)." >&2
  exit 1
}
