#!/usr/bin/env bash
# run_in_x.sh TEST_SCRIPT PROGRAM [SLOW_WALK_PROGRAM]
# Runs one end-to-end test in a private X server with a window manager, in a
# temporary home whose drive table maps c: to a temporary folder.
set -euo pipefail
script=$1
program=$2
slow_walk_program=${3:-}

sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
mkdir -p "$sandbox/home/.config/crumbsweep" "$sandbox/drive-c/work"
cat > "$sandbox/home/.config/crumbsweep/Crumbsweep.ini" <<INI
[Drives]
c=$sandbox/drive-c
INI

export HOME="$sandbox/home"
export XDG_CONFIG_HOME="$sandbox/home/.config"
export XDG_RUNTIME_DIR="$sandbox/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export E2E_SANDBOX=$sandbox
export E2E_DRIVE_C="$sandbox/drive-c"
export E2E_WORK="$sandbox/drive-c/work"
export E2E_PROGRAM=$program
export E2E_SLOW_WALK_PROGRAM=$slow_walk_program
export E2E_LIB="$(dirname "$0")/lib.sh"
unset QT_QPA_PLATFORM
# The texts as the code writes them, whatever language the machine's user reads
# (a test that looks at another language says so).
unset LANGUAGE LC_ALL
export LC_MESSAGES=C

xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
    bash -c 'openbox >/dev/null 2>&1 & sleep 0.5; bash "$0"' "$script"
