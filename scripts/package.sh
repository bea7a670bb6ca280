#!/usr/bin/env bash
# Builds Crumbsweep and its Debian package: build/package/crumbsweep_<version>_<arch>.deb.
# Install it with: sudo apt install ./build/package/crumbsweep_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cpack --config build/CPackConfig.cmake -G DEB -B build/package >/dev/null
ls build/package/*.deb
