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
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
