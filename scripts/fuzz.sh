#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ and runs each for a bounded
# time (ZOBRIN_FUZZ_SECONDS, 60 by default). A crash, a leak, undefined
# behaviour or a hang fails; the input that caused it is kept in
# build-fuzz/fuzz/work/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${ZOBRIN_FUZZ_SECONDS:-60}"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOBRIN_FUZZ=ON \
  -DZOBRIN_FUZZ_SECONDS="$seconds" > /dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target fuzz_itemfile fuzz_database fuzz_seeds
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
if [ -x "$symbolizer" ]; then
  export ASAN_SYMBOLIZER_PATH="$symbolizer"
fi
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build-fuzz --output-on-failure --parallel 2
