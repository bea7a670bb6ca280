#!/usr/bin/env bash
# fuzz.sh [SECONDS]: builds the fuzz targets (build-asan/) and runs each for
# SECONDS (default 60) from its seed corpus in tests/fuzz/corpus/. The inputs
# each target finds are kept in build-asan/fuzz/<target>/corpus/ for the next
# run; an input that fails is saved in build-asan/fuzz/<target>/, and the end
# of that target's log, shown then, names it. Exits non-zero when any target
# failed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/build-sanitized.sh
source scripts/sanitizer-env.sh
source tests/fuzz/scratch_folder.sh
failed=()
while read -r name max_len flags; do
    [ -n "$name" ] || continue
    out=$PWD/build-asan/fuzz/$name
    mkdir -p "$out/corpus"
    echo "== $name: ${seconds}s"
    if ! "build-asan/tests/fuzz/fuzz_$name" "$out/corpus" "$PWD/tests/fuzz/corpus/$name" \
        -max_total_time="$seconds" -max_len="$max_len" -artifact_prefix="$out/" \
        -print_final_stats=1 $flags >"$out/log.txt" 2>&1; then  # flags: separate words
        failed+=("$name")
        tail -n 40 "$out/log.txt"
    fi
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$out/log.txt" || true
done <build-asan/tests/fuzz/targets.txt
if [ ${#failed[@]} -gt 0 ]; then
    echo "Failed: ${failed[*]} (inputs and logs in build-asan/fuzz/<target>/)"
    exit 1
fi
echo "No target failed."
