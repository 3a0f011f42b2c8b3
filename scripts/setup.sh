#!/usr/bin/env bash
# Installs what building and running the application needs, on Debian 12.
# Does nothing when everything is already present. The tests need more:
# scripts/setup-tests.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake
  g++
  make
  qt6-base-dev
  libgl-dev
  libsqlite3-dev
  libsqlitecpp-dev
  # LZ4, which packs the pages a build holds in memory
  liblz4-dev
  # the Markdown converter the bundle links and the application runs
  libtext-multimarkdown-perl
  # the HTML5 parser through which the converter's HTML is cleaned, and
  # pkg-config, through which the build finds it
  libgumbo-dev
  pkg-config
  # xdg-open, through which the application shows built pages, folders and its help
  xdg-utils
)
scripts/install-packages.sh "${packages[@]}"
