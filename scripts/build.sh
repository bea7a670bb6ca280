#!/usr/bin/env bash
# Configures and builds Crumbsweep in build/ (after setting up the machine).
# Arguments go to the build step: `bash scripts/build.sh --target crumbsweep`
# builds the program alone, without the tests. With CRUMBSWEEP_WERROR=ON in
# the environment (as scripts/test.sh sets it) a warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f build/Makefile ]; then
    generator=(-G Ninja)
fi
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCRUMBSWEEP_WERROR="${CRUMBSWEEP_WERROR:-OFF}" >/dev/null
cmake --build build -j "$(nproc)" "$@"
