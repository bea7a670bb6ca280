#!/usr/bin/env bash
# Sets up the machine, builds the program (not its tests) and starts it. Crumbsweep keeps its
# files (Paths.txt, CPrefs.txt) in the folder it is started from: by default
# the folder you run this from; pass another folder as the first argument.
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
bash scripts/build.sh --target crumbsweep
program=$(pwd)/build/src/crumbsweep
cd "${1:-$here}"
exec "$program"
