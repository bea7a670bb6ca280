# One window per data folder: a second start raises the first window (un-
# minimised) and ends with status 0, without a second window, a second start-up
# cut or a second save of the preferences; a first window that crashed or hangs
# does not keep the next start from opening a window.
source "$E2E_LIB"

jar=$E2E_DRIVE_C/jar/cookies.txt
put_jar() {
    mkdir -p "$(dirname "$jar")"
    printf '# Netscape HTTP Cookie File\r\n.example.com\tTRUE\t/\tFALSE\t0\tid\t42\r\n' > "$jar"
}
put_jar
printf 'c:\\jar\\cookies.txt\r\n' > "$E2E_WORK/Paths.txt"
printf 'Scheduled cut period = 0\r\nAuto-cut on startup = -1\r\n' > "$E2E_WORK/CPrefs.txt"

visible_main_windows() { window_count "Crumbsweep"; }
# second_start [SECONDS]: starts the program again on the same folder and
# waits for it to end; sets SECOND_STATUS.
second_start() {
    local pid
    (cd "$E2E_WORK" && QT_QPA_PLATFORM=xcb exec "$E2E_PROGRAM") &
    pid=$!
    for _ in $(seq $((${1:-10} * 10))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "the second start did not end"; }
    SECOND_STATUS=0
    wait "$pid" || SECOND_STATUS=$?
}

start_program
window=$(wait_window "Crumbsweep")
wait_box "Crumbsweep"              # "Cookies have been 'cut'."
press Return
wait_no_box "Crumbsweep"
[ ! -e "$jar" ] || fail "the first start did not cut"
put_jar                            # a browser writes it again
keys "$window" alt+c a             # Auto-Cut switched off in the first window
xdotool windowminimize --sync "$window"
[ "$(visible_main_windows)" -eq 0 ] || fail "the first window did not minimise"

second_start
[ "$SECOND_STATUS" -eq 0 ] || fail "the second start ended with status $SECOND_STATUS"
for _ in $(seq 30); do [ "$(visible_main_windows)" -ge 1 ] && break; sleep 0.1; done
[ "$(visible_main_windows)" -eq 1 ] || fail "not one window on screen: $(visible_main_windows)"
[ "$(largest_window Crumbsweep)" = "$window" ] || fail "the window on screen is not the first"
[ -e "$jar" ] || fail "the second start ran a start-up cut"
xprop -id "$window" _NET_WM_STATE | grep -q HIDDEN && fail "the first window stayed minimised"

keys "$window" ctrl+q
wait_exit 10
grep -q "Auto-cut on startup = 0" "$E2E_WORK/CPrefs.txt" ||
    fail "the first window's choice was lost: $(cat "$E2E_WORK/CPrefs.txt")"

# A crashed window leaves nothing in the way.
start_program
wait_window "Crumbsweep" >/dev/null
kill -KILL "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
start_program
window=$(wait_window "Crumbsweep" 10)

# A window that cannot answer: the next start waits for it to go, then opens.
kill -STOP "$PROGRAM_PID"
hung=$PROGRAM_PID
start_program
sleep 3
kill -0 "$PROGRAM_PID" || fail "the start ended while the first window hung"
[ "$(visible_main_windows)" -eq 1 ] || fail "a second window opened beside a hung one"
kill -KILL "$hung"
window=$(wait_window "Crumbsweep" 10)
keys "$window" ctrl+q
wait_exit 10
echo "PASS: a second start raises the first window; a crashed or hung one does not block the next"
