#!/usr/bin/env bash
# Sets up the machine for the application alone, builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh app
# Any arguments are database files to open, as the file manager passes them.
exec build/app/bin/zobrin "$@"
