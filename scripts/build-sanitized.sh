#!/usr/bin/env bash
# Configures and builds the sanitizer build in build-asan/: clang, with
# AddressSanitizer and UndefinedBehaviorSanitizer (every report fatal), the
# unit tests and the fuzz targets of tests/fuzz (after setting up the machine).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f build-asan/Makefile ]; then
    generator=(-G Ninja)
fi
cmake -S . -B build-asan "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCRUMBSWEEP_WERROR="${CRUMBSWEEP_WERROR:-OFF}" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCRUMBSWEEP_FUZZ=ON -DCRUMBSWEEP_BENCH=OFF >/dev/null
cmake --build build-asan -j "$(nproc)"
