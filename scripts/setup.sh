#!/usr/bin/env bash
# Installs what Zobrin needs to build, test and run, on Debian 12.
# Does nothing when everything is already present.
set -euo pipefail

packages=(
  cmake
  g++
  make
  qt6-base-dev
  libgl-dev
  libsqlite3-dev
  libsqlitecpp-dev
  libtext-multimarkdown-perl
  python3
  clang
  libclang-rt-14-dev
  llvm-14
  chromium
  default-jre-headless
  nodejs
  npm
  openssl
  # the desktop tests: a virtual X display, its keys, screenshots, the desktop entry check
  xvfb
  xdotool
  x11-apps
  netpbm
  desktop-file-utils
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

# A node and npm of another origin serve as well as Debian's.
for tool in nodejs:node npm:npm; do
  if command -v "${tool#*:}" >/dev/null 2>&1; then
    for i in "${!missing[@]}"; do
      [ "${missing[$i]}" = "${tool%%:*}" ] && unset 'missing[i]'
    done
  fi
done
missing=("${missing[@]}")

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The page checker: the HTML validator and the browser driver, at the
# versions pinned in tools/htmlcheck/package-lock.json. Their install scripts
# are skipped; the validator runs on the Java installed above.
htmlcheck="$(dirname "$0")/../tools/htmlcheck"
if [ ! -f "$htmlcheck/node_modules/vnu-jar/build/dist/vnu.jar" ] ||
   [ ! -d "$htmlcheck/node_modules/playwright-core" ] ||
   [ "$htmlcheck/package-lock.json" -nt "$htmlcheck/node_modules/.package-lock.json" ]; then
  (cd "$htmlcheck" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
