#!/bin/sh
# The whole suite under AddressSanitizer, UndefinedBehaviorSanitizer and the standard
# library's checked containers, built in build-asan/. Arguments go to ctest.
QUARNET_SANITIZE=ON exec "$(dirname "$0")/test.sh" "$@"
