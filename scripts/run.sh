#!/usr/bin/env bash
# Sets up the machine, builds Zobrin and starts the application.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
# Any arguments are database files to open, as the file manager passes them.
exec build/app/bin/zobrin "$@"
