#!/usr/bin/env bash
# The thread lane: builds build-tsan/ with clang and ThreadSanitizer and runs
# the tests of the platform layer and of the drive walk there, the two places
# where worker threads run (the walk's read-ahead). Any report fails the run;
# tests/tsan.supp lists only what Qt's own threads do inside Qt, which is not
# built with the sanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f build-tsan/Makefile ]; then
    generator=(-G Ninja)
fi
cmake -S . -B build-tsan "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCRUMBSWEEP_WERROR="${CRUMBSWEEP_WERROR:-OFF}" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCRUMBSWEEP_TSAN=ON -DCRUMBSWEEP_BENCH=OFF >/dev/null
cmake --build build-tsan -j "${JOBS:-$(nproc)}" --target test_platform test_discovery
export TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1:suppressions=$(pwd)/tests/tsan.supp:report_signal_unsafe=0"
export QT_QPA_PLATFORM=offscreen
# The accessibility tests need a bus of their own (the ordinary lane runs them).
build-tsan/tests/test_platform --gtest_filter='-QtAccessibilityEvents.*'
build-tsan/tests/test_discovery
