#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the program's own sources in
# src/, in parallel, with the compile commands of build/ (run scripts/build.sh
# first). Any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
tidy=$(command -v run-clang-tidy-14 || command -v run-clang-tidy)
"$tidy" -p build -j "${JOBS:-$(nproc)}" -quiet "$(pwd)/src/.*\.cpp$" >build/tidy.log 2>&1 || {
    sed "s/\x1b\[[0-9;]*m//g" build/tidy.log | grep -E "(warning|error):" | sort -u
    echo "clang-tidy found the above (full output in build/tidy.log)" >&2
    exit 1
}
