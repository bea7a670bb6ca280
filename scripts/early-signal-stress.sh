#!/usr/bin/env bash
# Builds Crumbsweep, then sends signals to the window while it starts, 300
# rounds (or SIGNAL_ROUNDS=N): every round must end within 5 s with its stores whole.
# The test suite runs a shorter version of the same test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export SIGNAL_ROUNDS=${SIGNAL_ROUNDS:-300}
exec bash tests/program/early_signals_test.sh build/src/crumbsweep build .
