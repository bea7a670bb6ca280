#!/usr/bin/env bash
# run_fixed.sh TARGET CORPUS RUNS SEED MAX_LEN [FLAG...]: runs a fuzz target
# over its seed corpus, then on new inputs up to RUNS in all, from a fixed
# seed, so that every run tries the same inputs. New inputs go to a temporary
# folder, so the corpus stays as it is. Nothing that differs between runs may
# steer the inputs: the comparisons libFuzzer watches see addresses, hash
# seeds, process numbers and temporary names, so here it does not take its
# inputs from them; and the process runs without address randomisation where
# the system allows it.
# Any crash, sanitizer report, leak or input over the memory limit fails, and
# the input that failed is printed (base64) before the folder goes.
set -uo pipefail
target=$1 corpus=$2 runs=$3 seed=$4 max_len=$5
shift 5
source "$(dirname "$0")/scratch_folder.sh"
mkdir "$scratch/new"
export QT_HASH_SEED=0
fixed_addresses=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
    fixed_addresses=(setarch "$(uname -m)" -R)
fi
"${fixed_addresses[@]}" "$target" "$scratch/new" "$corpus" -runs="$runs" -seed="$seed" \
    -reload=0 -use_cmp=0 -use_memmem=0 -max_len="$max_len" -artifact_prefix="$scratch/" \
    -print_final_stats=1 "$@"
status=$?
for artifact in "$scratch"/crash-* "$scratch"/leak-* "$scratch"/timeout-* "$scratch"/oom-*; do
    [ -e "$artifact" ] || continue
    echo "the input that failed ($(basename "$artifact")), base64: $(base64 -w 0 "$artifact")"
done
exit "$status"
