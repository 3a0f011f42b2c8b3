#!/usr/bin/env bash
# Sets up the machine, builds Zobrin and starts the application.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ ! -x build/app/bin/zobrin ]; then
  echo "The Zobrin application cannot be started yet: its window and start-up are not built." >&2
  echo "What exists so far is the engine, exercised by scripts/test.sh." >&2
  exit 1
fi
exec build/app/bin/zobrin "$@"
