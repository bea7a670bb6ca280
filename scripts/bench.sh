#!/usr/bin/env bash
# Builds Crumbsweep, times the yield and the wait, the line reader, file operations on long paths,
# then the drive walk against find, on a tree the benchmark builds in a temporary folder (or on
# the folder given: bench.sh DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
build/bench/crumbsweep_yield_bench
build/bench/crumbsweep_line_reader_bench
build/bench/crumbsweep_path_bench
if [ $# -gt 0 ]; then
    exec build/bench/crumbsweep_walk_bench --root "$1"
fi
exec build/bench/crumbsweep_walk_bench
