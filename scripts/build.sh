#!/bin/sh
# Configures and builds everything (through ccache when the machine has it).
# Usage: build.sh [BUILD_DIR [CMAKE_OPTION...]]; the directory defaults to build/.
# QUARNET_WERROR=ON in the environment turns warnings into errors.
set -e
cd "$(dirname "$0")/.."
dir="${1:-build}"
[ $# -gt 0 ] && shift
launcher=""
command -v ccache >/dev/null 2>&1 && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUARNET_WERROR="${QUARNET_WERROR:-OFF}" $launcher "$@"
cmake --build "$dir" -j "$(nproc)"
