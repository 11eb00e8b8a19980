#!/bin/sh
# Configures and builds everything (through ccache when the machine has it).
# Usage: build.sh [BUILD_DIR [CMAKE_OPTION...]]; the directory defaults to build/.
# QUARNET_WERROR=ON in the environment turns warnings into errors; QUARNET_SANITIZE=ON
# builds with AddressSanitizer, UndefinedBehaviorSanitizer and the checked containers.
set -e
cd "$(dirname "$0")/.."
dir="${1:-build}"
[ $# -gt 0 ] && shift
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUARNET_WERROR="${QUARNET_WERROR:-OFF}" -DQUARNET_SANITIZE="${QUARNET_SANITIZE:-OFF}" "$@"
cmake --build "$dir" -j "$(nproc)"
