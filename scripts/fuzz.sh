#!/bin/sh
# Builds the fuzz target of the readers of outside input in build-fuzz/ (clang,
# libFuzzer, ASan, UBSan) and fuzzes for the given number of seconds (default 30),
# starting from the corpus in tests/fuzz/corpus/. New inputs go to build-fuzz/corpus/,
# a crasher to build-fuzz/crash-*: keep it in tests/fuzz/corpus/ with a test that
# reads it.
set -e
cd "$(dirname "$0")/.."
seconds="${1:-30}"
[ "${SKIP_PACKAGES:-0}" = 1 ] || ./scripts/install_packages.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DQUARNET_FUZZ=ON
cmake --build build-fuzz -j "$(nproc)" --target outside_input_fuzz
mkdir -p build-fuzz/corpus
build-fuzz/tests/outside_input_fuzz -max_total_time="$seconds" -max_len=81920 \
  -print_final_stats=1 -artifact_prefix=build-fuzz/ build-fuzz/corpus tests/fuzz/corpus
