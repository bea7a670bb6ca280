# Helpers for end-to-end tests; sourced by each *_test.sh inside run_in_x.sh.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# start_program [OPTION...]: starts the program in $E2E_WORK; sets PROGRAM_PID.
start_program() {
    (cd "$E2E_WORK" && QT_QPA_PLATFORM=xcb exec "$E2E_PROGRAM" "$@") &
    PROGRAM_PID=$!
}

# largest_window TITLE: the id of the largest visible window so titled (the
# main window, when a box with the same title is already in front of it).
largest_window() {
    local id best="" best_area=0 width height
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=')" ||
            continue
        width=${WIDTH:-0} height=${HEIGHT:-0}
        if [ $((width * height)) -gt "$best_area" ]; then
            best=$id best_area=$((width * height))
        fi
    done
    echo "$best"
}

# wait_window TITLE [SECONDS]: prints the id of the visible window so titled
# (the largest, if there are several).
wait_window() {
    local title=$1 seconds=${2:-20} id=""
    for _ in $(seq $((seconds * 10))); do
        id=$(largest_window "$title")
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended before showing '$title'"
        sleep 0.1
    done
    fail "no window titled '$title' within ${seconds}s"
}

# keys WINDOW KEY...: focuses the window and types the keys.
keys() {
    local window=$1
    shift
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.2
    done
}

# wait_exit [SECONDS [STATUS]]: waits for the program to end with STATUS (0);
# fails if it does not.
wait_exit() {
    local seconds=${1:-10} expected=${2:-0} status
    for _ in $(seq $((seconds * 10))); do
        if ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
            status=0
            wait "$PROGRAM_PID" || status=$?
            [ "$status" -eq "$expected" ] && return 0
            fail "the program ended with status $status"
        fi
        sleep 0.1
    done
    kill "$PROGRAM_PID" 2>/dev/null || true
    fail "the program did not end within ${seconds}s"
}

# window_count TITLE: how many visible windows carry the title.
window_count() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l
}

# wait_windows TITLE TEST COUNT: waits until the number of visible windows
# with the title passes `[ n TEST COUNT ]` (e.g. -ge 2: a box is in front of
# the main window; -le 1: it has closed), for up to 30 s.
wait_windows() {
    local title=$1 test=$2 count=$3
    for _ in $(seq 300); do
        [ "$(window_count "$title")" "$test" "$count" ] && return 0
        sleep 0.1
    done
    fail "the windows titled '$title' never numbered $test $count"
}

wait_box() { wait_windows "$1" -ge 2; }
wait_no_box() { wait_windows "$1" -le 1; }

# press KEY...: types keys into whatever window has the focus.
press() {
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.2
    done
}

# start_accessibility: a private session bus with the accessibility bus on it,
# so that list_items can read the program as a screen reader does. Call it
# before start_program; both buses end with the test.
start_accessibility() {
    local started
    started=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$started")
    ACCESSIBILITY_PIDS=$(sed -n 2p <<<"$started")
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    ACCESSIBILITY_PIDS="$ACCESSIBILITY_PIDS $!"
    trap 'kill $ACCESSIBILITY_PIDS 2>/dev/null || true' EXIT
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
    sleep 0.5
}

# list_items NAME: prints the items of the program's list so named, one a line.
list_items() {
    /usr/bin/python3 "$(dirname "$E2E_LIB")/list_items.py" "$1" 10
}

# box_text: prints the text of the message box shown now, as a screen reader
# reads it (needs start_accessibility).
box_text() {
    /usr/bin/python3 "$(dirname "$E2E_LIB")/box_text.py" 10
}
