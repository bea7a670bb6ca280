#!/usr/bin/env bash
# The sanitizer lane: builds build-asan/, runs the unit tests there and each
# fuzz target over its corpus and a fixed number of new inputs from a fixed
# seed. Any sanitizer report fails the run. The tests of the program seen from
# outside (end-to-end, install, package) run in the ordinary build only.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-sanitized.sh
source scripts/sanitizer-env.sh
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" --timeout 900 -LE '^(e2e|program)$'
