# Started at log-in (--autostart): the window starts minimised and the start-up
# cut says what it did in one desktop notification, without a box; without a
# notification service, the box appears.
source "$E2E_LIB"

jar=$E2E_DRIVE_C/jar/cookies.txt
put_jar() {
    mkdir -p "$(dirname "$jar")"
    printf '# Netscape HTTP Cookie File\r\n.example.com\tTRUE\t/\tFALSE\t0\tid\t42\r\n' > "$jar"
}
put_jar
printf 'c:\\jar\\cookies.txt\r\n' > "$E2E_WORK/Paths.txt"
printf 'Scheduled cut period = 0\r\nAuto-cut on startup = -1\r\n' > "$E2E_WORK/CPrefs.txt"

# managed_window TITLE: the window so titled that the window manager manages
# (on screen or minimised).
managed_window() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST | sed 's/.*# //' | tr -d ' ' | tr ',' ' '); do
        if xprop -id "$id" WM_NAME | grep -q "= \"$1\"\$"; then
            echo "$id"
            return 0
        fi
    done
}

# dialog_window TITLE: the visible box (a dialog window) so titled.
dialog_window() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        if xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
            echo "$id"
            return 0
        fi
    done
}

# A private session bus, and on it a notification service that writes down
# what it is given.
started=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$started")
pids=$(sed -n 2p <<<"$started")
trap 'kill $pids 2>/dev/null || true' EXIT
log=$E2E_SANDBOX/notifications
/usr/bin/python3 "$(dirname "$E2E_LIB")/notification_service.py" "$log" > "$E2E_SANDBOX/service" &
pids="$pids $!"
for _ in $(seq 50); do grep -q ready "$E2E_SANDBOX/service" 2>/dev/null && break; sleep 0.1; done
grep -q ready "$E2E_SANDBOX/service" || fail "the notification service did not start"

start_program --autostart
for _ in $(seq 100); do [ -s "$log" ] && break; sleep 0.1; done
[ "$(cat "$log" 2>/dev/null)" = $'Crumbsweep\tCookies have been \'cut\'.' ] ||
    fail "not one notification of the cut: $(cat "$log" 2>/dev/null)"
[ ! -e "$jar" ] || fail "the start-up cut did not cut"
sleep 1
[ "$(window_count Crumbsweep)" -eq 0 ] || fail "a window or a box is on screen"
window=$(managed_window Crumbsweep)
[ -n "$window" ] || fail "no window was opened"
xprop -id "$window" _NET_WM_STATE | grep -q HIDDEN || fail "the window did not start minimised"
kill -TERM "$PROGRAM_PID"
wait_exit 10

# Without a notification service, the message comes in a box.
kill ${pids#* } 2>/dev/null || true
put_jar
start_program --autostart
# The box itself: the main window may be on screen for a moment before it is
# minimised again, and a key pressed then would miss the box.
box=""
for _ in $(seq 300); do
    box=$(dialog_window Crumbsweep)
    [ -n "$box" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || fail "no box came"
[ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ] || fail "the box did not take the keyboard"
press Return
for _ in $(seq 30); do [ "$(window_count Crumbsweep)" -eq 0 ] && break; sleep 0.1; done
[ "$(window_count Crumbsweep)" -eq 0 ] || fail "the box did not close"
[ "$(wc -l < "$log")" -eq 1 ] || fail "a notification came without a service"
kill -TERM "$PROGRAM_PID"
wait_exit 10
echo "PASS: a start at log-in is minimised and tells its cut in a notification, or a box"
