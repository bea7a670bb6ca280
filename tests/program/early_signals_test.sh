# Signals that ask the window to end, sent while it starts: 1 to 5 of them
# (SIGTERM, SIGHUP, SIGINT), each 0 to 100 ms after the program's start, with a list
# (a normal start) and without (a first run, ended in its welcome or before),
# while busy loops of the test's own keep every core loaded. Every round ends
# within 5 s; each store holds its old bytes or what the program writes; no
# half-made save is left beside them. Started ignoring SIGINT, it keeps
# ignoring it.
#
# SIGNAL_ROUNDS (default 30) sets how many; scripts/early-signal-stress.sh runs 300.
source "$(dirname "$0")/lib.sh"

ROUNDS=${SIGNAL_ROUNDS:-30}
SIGNALS=(TERM HUP INT)
LIST=$'c:\\users\\ann\\cookies.txt\r\n'
# Read as period 0 and no cut at start-up, and told apart from what a save writes.
OLD_PREFS=$'Scheduled cut period = 0.0\r\nAuto-cut on startup = 0.0\r\n'
SAVED_PREFS=$'Scheduled cut period = 0\r\nAuto-cut on startup = 0\r\n'
FIRST_RUN_PREFS=$'Scheduled cut period = 0\r\nAuto-cut on startup = -1\r\n'

# load SECONDS: one busy loop per core, each ending by itself.
load() {
    local cores
    cores=$(nproc)
    for _ in $(seq "$cores"); do
        timeout "$1" bash -c 'while :; do :; done' &
    done
}

# wait_end PID: true once PID has ended, within 5 s.
wait_end() {
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# wait_exec PID: true once PID runs the program itself, within 5 s. Until
# then it is the shell or env that starts it: a signal sent there would end
# the round before the program began, testing nothing of it.
wait_exec() {
    local deadline=$((SECONDS + 5))
    until [[ /proc/$1/exe -ef $PROGRAM ]]; do
        kill -0 "$1" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ] || return 1
    done
}

# bytes FILE: the file's bytes, shown so that CR survives comparison.
bytes() {
    od -An -c "$1" 2>/dev/null || echo missing
}

expect_one_of() {
    local file=$1 shown
    shift
    shown=$(bytes "$file")
    for expected in "$@"; do
        [ "$shown" = "$(printf '%s' "$expected" | od -An -c)" ] && return 0
    done
    fail "round $round: $(basename "$file") holds $shown"
}

for round in $(seq "$ROUNDS"); do
    folder=$SANDBOX/round-$round
    mkdir -p "$folder"
    with_list=$((round % 2))
    if [ "$with_list" = 1 ]; then
        printf '%s' "$LIST" >"$folder/Paths.txt"
    fi
    printf '%s' "$OLD_PREFS" >"$folder/CPrefs.txt"

    count=$((RANDOM % 5 + 1))
    delays=$(for _ in $(seq "$count"); do echo $((RANDOM % 101)); done | sort -n)
    load 0.5
    # Started as a desktop starts it: no signal ignored (a script's "&" alone
    # would have it ignore SIGINT, which the program then keeps ignoring).
    (cd "$folder" &&
        QT_QPA_PLATFORM=offscreen exec env --default-signal=INT,QUIT "$PROGRAM" >/dev/null 2>&1) &
    pid=$!
    STARTED_PIDS+=("$pid")
    wait_exec "$pid" || fail "round $round: the program did not start"
    started=$(date +%s%N)
    sent=""
    for delay in $delays; do
        now=$((($(date +%s%N) - started) / 1000000))
        if [ "$delay" -gt "$now" ]; then
            sleep "$(printf '0.%03d' $((delay - now)))"
        fi
        signal=${SIGNALS[RANDOM % 3]}
        kill -"$signal" "$pid" 2>/dev/null || true
        sent+=" $signal@${delay}ms"
    done
    wait_end "$pid" || fail "round $round (list: $with_list;$sent) still runs after 5 s"
    wait "$pid" 2>/dev/null || true

    if [ "$with_list" = 1 ]; then
        expect_one_of "$folder/Paths.txt" "$LIST"
        expect_one_of "$folder/CPrefs.txt" "$OLD_PREFS" "$SAVED_PREFS"
    else
        [ ! -e "$folder/Paths.txt" ] || fail "round $round: a first run ended early saved a list"
        expect_one_of "$folder/CPrefs.txt" "$OLD_PREFS" "$FIRST_RUN_PREFS"
    fi
    strays=$(find "$folder" -name '.*.new-*')
    [ -z "$strays" ] || fail "round $round left $strays"
    wait  # the busy loops
    rm -rf "$folder"
done

# Started with SIGINT ignored (by nohup-like launchers, or a script's "&"),
# the program ignores it all along: the system drops such a signal until the
# handler is in place, so taking it up later would make its effect a matter
# of timing. SIGTERM still ends it.
folder=$SANDBOX/ignoring
mkdir -p "$folder"
printf '%s' "$LIST" >"$folder/Paths.txt"
printf '%s' "$OLD_PREFS" >"$folder/CPrefs.txt"
(cd "$folder" &&
    QT_QPA_PLATFORM=offscreen exec env --ignore-signal=INT "$PROGRAM" >/dev/null 2>&1) &
pid=$!
STARTED_PIDS+=("$pid")
wait_exec "$pid" || fail "the program started ignoring SIGINT did not start"
for delay in 0.005 0.07 1; do
    sleep "$delay"
    kill -INT "$pid"
done
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "a SIGINT that the start ignored ended the program"
kill -TERM "$pid"
wait_end "$pid" || fail "SIGTERM did not end a program that ignores SIGINT"
expect_one_of "$folder/CPrefs.txt" "$SAVED_PREFS"

echo "PASS: $ROUNDS rounds of early signals each ended within 5 s with whole stores"
