#!/usr/bin/env bash
# Builds the tests with clang and ThreadSanitizer into build-tsan/ and runs
# the programs whose threads it can follow to their end: the database and
# project reader tests, the rescan thread's, the grammars', the pages' and
# the templates' (their parallel reading and rendering), and the whole road
# of the commands (rescans that store, builds that mark their set built)
# inside one process (test_commandline_inprocess). The runtime stops a
# program at its first child process, so the tests that start one (the
# Markdown converter, the executable, the page checker) are left out. A
# report that scripts/sanitize-thread.supp does not name fails the run, as
# does a failing test. Slow (minutes): neither scripts/test.sh nor CI runs it.
# ZOBRIN_SANITIZE_JOBS sets the build's parallel jobs (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${ZOBRIN_SANITIZE_JOBS:-$(nproc)}"
compiler=clang++-14
command -v "$compiler" > /dev/null || compiler=clang++
launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-tsan -DCMAKE_CXX_COMPILER="$compiler" "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS=-fsanitize=thread -fno-omit-frame-pointer" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread" \
  > /dev/null
programs=(tests/database/test_database tests/projectreader/test_projectreader tests/changes/test_changes
          tests/grammars/test_grammars tests/pages/test_pages tests/templates/test_templates
          tests/commandline/test_commandline_inprocess)
targets=()
for program in "${programs[@]}"; do targets+=("$(basename "$program")"); done
cmake --build build-tsan --parallel "$jobs" --target "${targets[@]}"

options="suppressions=$PWD/scripts/sanitize-thread.supp second_deadlock_stack=1 history_size=4"
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
if [ -x "$symbolizer" ]; then
  options+=" external_symbolizer_path=$symbolizer"
fi
export TSAN_OPTIONS="$options"
export QT_QPA_PLATFORM=offscreen
failed=()
for program in "${programs[@]}"; do
  echo "== $program"
  # ThreadSanitizer ends a program that it reported on with status 66.
  if ! "build-tsan/$program" -nocrashhandler -silent; then failed+=("$program"); fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "ThreadSanitizer reports or failing tests in: ${failed[*]}" >&2
  exit 1
fi
echo "No ThreadSanitizer report beyond scripts/sanitize-thread.supp."
