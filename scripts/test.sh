#!/usr/bin/env bash
# Sets up the machine, builds Crumbsweep and runs every test headless: the
# unit tests on the offscreen platform, the end-to-end tests in Xvfb; then the
# sanitizer lane (scripts/test-sanitized.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600
bash scripts/test-sanitized.sh
