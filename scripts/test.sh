#!/usr/bin/env bash
# Sets up the machine for the application and its tests, builds everything
# and runs every test, headless, then fuzzes the readers for a minute each.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/setup-tests.sh
scripts/build.sh all
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
scripts/fuzz.sh
