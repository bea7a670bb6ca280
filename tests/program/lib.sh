# Helpers for the tests of the program seen from outside; sourced by each
# *_test.sh, which is run as: bash X_test.sh PROGRAM BUILD_DIR SOURCE_DIR.
set -euo pipefail

PROGRAM=$(realpath "$1")
BUILD_DIR=$(realpath "$2")
SOURCE_DIR=$(realpath "$3")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# own_child PID: true while PID is a process this shell started and has not
# yet waited for. The number of one that ended may since name another
# program's process (they are reused within minutes on a busy machine).
own_child() {
    local stat parent
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    read -r _ parent _ <<<"${stat##*) }"
    [ "$parent" = "$$" ]
}

# A home of the test's own, and no display of any kind.
SANDBOX=$(mktemp -d)
STARTED_PIDS=()
cleanup() {
    # A subshell started with "&" that a signal reaches before it has become
    # the command it starts runs this trap too (bash keeps the trap's signal
    # handlers until then): only the test's own shell cleans up, or a round
    # would lose its sandbox, stores and all, to its own program's start.
    [ "$BASHPID" = "$$" ] || return 0
    for pid in "${STARTED_PIDS[@]}"; do
        own_child "$pid" || continue
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$SANDBOX"
}
trap cleanup EXIT
export HOME=$SANDBOX/home
export XDG_CONFIG_HOME=$HOME/.config
mkdir -p "$XDG_CONFIG_HOME"
# The window's claim on its data folder lives here, away from the windows of
# the user and of tests running beside this one.
export XDG_RUNTIME_DIR=$SANDBOX/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset XDG_DATA_HOME DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# The texts as the code writes them, whatever language the machine's user reads.
unset LANGUAGE LC_ALL
export LC_MESSAGES=C

# in_german COMMAND...: runs the command as a German user's desktop would.
in_german() {
    env -u LC_MESSAGES LANG=de_DE.UTF-8 "$@"
}

# run_program ARG...: runs the program to its end; sets STATUS, OUT and ERR.
run_program() {
    STATUS=0
    "$PROGRAM" "$@" >"$SANDBOX/out" 2>"$SANDBOX/err" || STATUS=$?
    OUT=$(cat "$SANDBOX/out")
    ERR=$(cat "$SANDBOX/err")
}

# start_window FOLDER ARG...: starts the window in FOLDER, on the off-screen
# platform (there is no display); sets WINDOW_PID.
start_window() {
    local folder=$1
    shift
    (cd "$folder" && QT_QPA_PLATFORM=offscreen exec "$PROGRAM" "$@" >/dev/null 2>&1) &
    WINDOW_PID=$!
    STARTED_PIDS+=("$WINDOW_PID")
}

# stop_window: ends the window started last.
stop_window() {
    kill -KILL "$WINDOW_PID" 2>/dev/null || true
    wait "$WINDOW_PID" 2>/dev/null || true
}

# wait_working_directory FOLDER: waits until the window works in FOLDER.
wait_working_directory() {
    local wanted current=""
    wanted=$(realpath -m "$1")
    for _ in $(seq 100); do
        current=$(readlink "/proc/$WINDOW_PID/cwd" 2>/dev/null || true)
        [ "$current" = "$wanted" ] && return 0
        kill -0 "$WINDOW_PID" 2>/dev/null || fail "the window ended; it was to work in $wanted"
        sleep 0.1
    done
    fail "the window works in '$current', not in $wanted"
}

# png_size FILE: "WIDTHxHEIGHT" from the PNG header.
png_size() {
    local width height
    width=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    height=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    echo "${width}x${height}"
}

# plant FILE CONTENT: a file of drive c:, the folder $drive of the test.
plant() {
    mkdir -p "$(dirname "$drive/$1")"
    printf '%b' "$2" >"$drive/$1"
}

expect_lines() { # expect_lines WHAT EXPECTED: $OUT is EXPECTED (printf %b)
    [ "$OUT" = "$(printf '%b' "$2")" ] || fail "$1 printed:
$OUT
instead of:
$(printf '%b' "$2")"
}
