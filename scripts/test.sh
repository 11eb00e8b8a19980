#!/bin/sh
# Installs what is needed, builds, and runs the whole test suite. Arguments go to
# ctest: `./scripts/test.sh -LE window` runs the logic tests alone.
set -e
cd "$(dirname "$0")/.."
[ "${SKIP_PACKAGES:-0}" = 1 ] || ./scripts/install_packages.sh
./scripts/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 600 "$@"
