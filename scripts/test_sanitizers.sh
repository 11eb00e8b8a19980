#!/bin/sh
# Builds everything once more in build-asan/ with AddressSanitizer, UndefinedBehavior-
# Sanitizer and the standard library's checked containers, and runs the whole suite
# there; the first finding fails its test. Arguments go to ctest.
set -e
cd "$(dirname "$0")/.."
[ "${SKIP_PACKAGES:-0}" = 1 ] || ./scripts/install_packages.sh
./scripts/build.sh build-asan -DQUARNET_SANITIZE=ON
cd build-asan
export ASAN_OPTIONS="detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 900 "$@"
