#!/usr/bin/env bash
# Sets up the machine, builds Crumbsweep and runs every test headless: the
# unit tests, then the program seen from outside (options, install, package),
# on the offscreen platform; the end-to-end tests in Xvfb; then the sanitizer
# lane (scripts/test-sanitized.sh), then the thread lane
# (scripts/test-threads.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# Every lane builds with warnings as errors and the code must pass clang-tidy;
# the build scripts alone keep going on a warning, for a person's own build.
export CRUMBSWEEP_WERROR=ON
bash scripts/build.sh
bash scripts/tidy.sh
export QT_QPA_PLATFORM=offscreen
# The unit tests first, then every other test but the end-to-end ones (the
# program seen from outside, the packaging tests), so each test runs once.
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600 -L '^unit$'
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600 -LE '^(unit|e2e)$'
# The end-to-end tests type into a real X server; on a loaded machine a key
# can still land before its window is ready, so each gets a second chance.
ctest --test-dir build --output-on-failure --timeout 600 -L '^e2e$' --repeat until-pass:2
bash scripts/test-sanitized.sh
bash scripts/test-threads.sh
