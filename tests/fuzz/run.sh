#!/bin/sh
# Builds the record-file fuzz target with clang's libFuzzer and AddressSanitizer
# and runs it for the given number of seconds (default 60). Not part of ctest.
set -e
cd "$(dirname "$0")/../.."
out=build-fuzz
mkdir -p "$out/corpus"
sources=$(find src -name '*.cpp' -not -path '*/ui/*' -not -name main.cpp)
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -Isrc \
  -DQUARNET_VERSION_MAJOR=3 -DQUARNET_VERSION_MINOR=7 -DQUARNET_VERSION_PATCH=2 \
  tests/fuzz/record_files_fuzz.cpp $sources -o "$out/record_files_fuzz"
"$out/record_files_fuzz" -max_total_time="${1:-60}" -max_len=4096 "$out/corpus"
