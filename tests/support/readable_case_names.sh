#!/usr/bin/env bash
# readable_case_names.sh TEST_PROGRAM...: fails when a test program lists a
# case of a parameterised test that a reader cannot tell apart, that is one
# whose name ends in a bare number (Cases/Suite.Test/3) or whose parameter is
# printed as raw bytes ("GetParam() = 56-byte object <...>").
set -uo pipefail
status=0
for program in "$@"; do
    if ! listing="$("$program" --gtest_list_tests)"; then
        echo "$program: cannot list its tests" >&2
        status=1
        continue
    fi
    # Suites stand at the start of a line, their tests indented below them.
    unreadable="$(printf '%s\n' "$listing" | LC_ALL=C awk '
        /^[^ ]/ { suite = $1; next }
        {
            test = $1
            if (test ~ /\/[0-9]+$/ || $0 ~ /GetParam\(\) = [0-9]+-byte object/) {
                print "  " suite test
            }
        }')"
    if [ -n "$unreadable" ]; then
        echo "$(basename "$program"): cases without a readable name or printed parameter:" >&2
        printf '%s\n' "$unreadable" >&2
        status=1
    fi
done
exit "$status"
