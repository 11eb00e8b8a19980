#!/bin/sh
# Installs what is needed, builds, and runs the whole test suite. Arguments go to
# ctest: `./scripts/test.sh -L logic` runs the logic tests alone.
# QUARNET_SANITIZE=ON builds and runs the suite in build-asan/ under AddressSanitizer,
# UndefinedBehaviorSanitizer and the checked containers (the first finding fails its
# test); QUARNET_WERROR=ON turns warnings into errors. CI sets both.
set -e
cd "$(dirname "$0")/.."
[ "${SKIP_PACKAGES:-0}" = 1 ] || ./scripts/install_packages.sh
dir=build
timeout=600
if [ "${QUARNET_SANITIZE:-OFF}" = ON ]; then
  dir=build-asan
  timeout=900
  export ASAN_OPTIONS="detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
./scripts/build.sh "$dir"
cd "$dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout "$timeout" "$@"
