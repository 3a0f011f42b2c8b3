#!/usr/bin/env bash
# Configures and builds Zobrin into build/.
#   build.sh app   the application only: the executable and its Resources
#                  folder (run.sh)
#   build.sh all   everything, the tests, benchmarks and tools too (test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-all}"
case "$mode" in
  app)
    # A new build folder leaves the tests out, so their packages need not be
    # there; one that test.sh configured keeps them, unbuilt here.
    options=()
    [ -f build/CMakeCache.txt ] || options=(-DZOBRIN_BUILD_TESTS=OFF)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" > /dev/null
    cmake --build build --parallel "$(nproc)" --target zobrin
    ;;
  all)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOBRIN_BUILD_TESTS=ON > /dev/null
    cmake --build build --parallel "$(nproc)"
    ;;
  *)
    echo "usage: $0 app|all" >&2
    exit 2
    ;;
esac
