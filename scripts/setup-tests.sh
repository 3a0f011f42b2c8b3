#!/usr/bin/env bash
# Installs what the tests, the page checker and the fuzz build need on top of
# the application's packages (scripts/setup.sh), on Debian 12. Does nothing
# when everything is already present.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  python3
  openssl
  ca-certificates
  # the fuzz build: clang with libFuzzer and the sanitizers, the symbolizer
  clang
  libclang-rt-14-dev
  llvm-14
  # the page checker: the browser, Java for the HTML validator
  chromium
  default-jre-headless
  # the desktop tests: a virtual X display, its keys, screenshots, the desktop entry check
  xvfb
  xdotool
  x11-apps
  netpbm
  desktop-file-utils
)
# A node and npm of another origin serve as well as Debian's.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
scripts/install-packages.sh "${packages[@]}"

# The page checker: the HTML validator and the browser driver, at the
# versions pinned in tools/htmlcheck/package-lock.json. Their install scripts
# are skipped; the validator runs on the Java installed above. Warnings (an
# engine a package does not declare, say) stay visible.
htmlcheck=tools/htmlcheck
if [ ! -f "$htmlcheck/node_modules/vnu-jar/build/dist/vnu.jar" ] ||
   [ ! -d "$htmlcheck/node_modules/playwright-core" ] ||
   [ "$htmlcheck/package-lock.json" -nt "$htmlcheck/node_modules/.package-lock.json" ]; then
  (cd "$htmlcheck" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=warn)
fi
