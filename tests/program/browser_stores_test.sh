# crumbsweep --list and --cut on browser cookie databases: every row's site,
# rows still in the -wal included; a store a running browser holds is shown
# "in-use" as the last line and survives a cut, which exits 1 naming it.
source "$(dirname "$0")/lib.sh" "$@"

drive=$SANDBOX/drive
mkdir -p "$XDG_CONFIG_HOME/crumbsweep"
printf '[Drives]\nc=%s\n' "$drive" >"$XDG_CONFIG_HOME/crumbsweep/Crumbsweep.ini"
stores=$SOURCE_DIR/tests/support/cookie_stores.py

firefox=home/ann/.mozilla/firefox/p1
chromium=home/ann/.config/chromium
mkdir -p "$drive/$firefox" "$drive/$chromium/Default"
python3 "$stores" firefox "$drive/$firefox/cookies.sqlite" .a.example --wal .wal.example
python3 "$stores" chromium "$drive/$chromium/Default/Cookies" .c.example d.example
data=$SANDBOX/data
mkdir -p "$data"
printf '%s\r\n' 'c:\home\ann\.mozilla\firefox\p1\cookies.sqlite' \
    'c:\home\ann\.config\chromium\Default\Cookies' >"$data/Paths.txt"

# Chromium runs: its SingletonLock names this host and a live process.
sleep 600 &
browser=$!
STARTED_PIDS+=("$browser")
ln -s "$(hostname)-$browser" "$drive/$chromium/SingletonLock"

run_program --list --data-folder "$data"
[ "$STATUS" = 0 ] || fail "--list ended with $STATUS: $ERR"
[ "$OUT" = "$(printf 'cut\t%s\ta.example wal.example\nin-use\t%s\t' "$drive/$firefox/cookies.sqlite" \
    "$drive/$chromium/Default/Cookies")" ] || fail "--list printed: $OUT"
[ ! -e "$drive/$firefox/cookies.sqlite-shm" ] || fail "--list made a -shm beside the store"
[ -z "$(find "$data" -name '.crumbsweep-copy-*')" ] || fail "--list left a copy"

run_program --cut --data-folder "$data"
[ "$STATUS" = 1 ] || fail "--cut of a held store ended with $STATUS"
[[ "$OUT$ERR" == *"in-use	$drive/$chromium/Default/Cookies"* ]] ||
    fail "--cut did not name the held store: $OUT $ERR"
[ ! -e "$drive/$firefox/cookies.sqlite" ] && [ ! -e "$drive/$firefox/cookies.sqlite-wal" ] ||
    fail "--cut left the store no browser holds"
[ -e "$drive/$chromium/Default/Cookies" ] || fail "--cut deleted the store a browser holds"

# The browser crashed: its lock names a dead process and holds nothing back.
kill -KILL "$browser"
wait "$browser" 2>/dev/null || true
run_program --cut --data-folder "$data"
[ "$STATUS" = 0 ] || fail "--cut after the crash ended with $STATUS: $ERR"
[ "$OUT" = "$(printf 'missing\t%s\t\ncut\t%s\tc.example d.example\n1 file deleted' \
    "$drive/$firefox/cookies.sqlite" "$drive/$chromium/Default/Cookies")" ] || fail "--cut printed: $OUT"
[ ! -e "$drive/$chromium/Default/Cookies" ] || fail "a stale lock held the cut back"
[ -L "$drive/$chromium/SingletonLock" ] || fail "--cut deleted the lock"
echo "PASS: browser stores are listed and cut, and a held one is left"
