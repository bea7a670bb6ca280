#!/usr/bin/env bash
# run_fixed.sh TARGET CORPUS RUNS SEED MAX_LEN [FLAG...]: runs a fuzz target
# over its seed corpus, then on new inputs up to RUNS in all, from a fixed seed. New inputs
# go to a temporary folder, so the corpus and every later run stay the same.
# Any crash, sanitizer report, leak or input over the memory limit fails, and
# the input that failed is printed (base64) before the folder goes.
set -uo pipefail
target=$1 corpus=$2 runs=$3 seed=$4 max_len=$5
shift 5
work=$(mktemp -d "${TMPDIR:-/tmp}/crumbsweep-fuzz-run-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/new"
"$target" "$work/new" "$corpus" -runs="$runs" -seed="$seed" -max_len="$max_len" \
    -artifact_prefix="$work/" -print_final_stats=1 "$@"
status=$?
for artifact in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
    [ -e "$artifact" ] || continue
    echo "the input that failed ($(basename "$artifact")), base64: $(base64 -w 0 "$artifact")"
done
exit "$status"
