# With the real Firefox ESR and Chromium, where they are installed (each one
# missing is passed over; with neither the test is skipped): a browser visits
# a local page that sets a cookie; while it runs --list shows its store as
# "in-use" and --cut leaves it; once it has quit, --list shows the cookie's
# site and --cut deletes the store with its companions.
source "$(dirname "$0")/lib.sh" "$@"

browsers=()
for browser in firefox-esr chromium; do
    command -v "$browser" >/dev/null 2>&1 && browsers+=("$browser")
done
if [ ${#browsers[@]} -eq 0 ]; then
    echo "SKIP: neither firefox-esr nor chromium is installed"
    exit 77
fi

drive=$SANDBOX/drive
mkdir -p "$XDG_CONFIG_HOME/crumbsweep" "$drive" "$SANDBOX/data"
printf '[Drives]\nc=%s\n' "$drive" >"$XDG_CONFIG_HOME/crumbsweep/Crumbsweep.ini"

# A page that sets a cookie kept for a day.
cat >"$SANDBOX/server.py" <<'PY'
import http.server, sys
class Page(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Set-Cookie", "visit=1; Max-Age=86400; Path=/")
        self.end_headers()
        self.wfile.write(b"<html><body>a cookie</body></html>")
    def log_message(self, *arguments):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Page)
with open(sys.argv[1] + ".new", "w") as port:
    port.write(str(server.server_address[1]))
import os; os.rename(sys.argv[1] + ".new", sys.argv[1])
server.serve_forever()
PY
python3 "$SANDBOX/server.py" "$SANDBOX/port" &
STARTED_PIDS+=($!)
for _ in $(seq 50); do [ -f "$SANDBOX/port" ] && break; sleep 0.1; done
url="http://127.0.0.1:$(cat "$SANDBOX/port")/"

# has_row STORE TABLE COLUMN: the store (with its -wal) holds the page's
# cookie; read from a copy, so nothing is written beside it.
has_row() {
    python3 - "$@" <<'PY'
import sqlite3, sys, shutil, tempfile, os
work = tempfile.mkdtemp()
try:
    for suffix in ("", "-wal"):
        if os.path.exists(sys.argv[1] + suffix):
            shutil.copyfile(sys.argv[1] + suffix, os.path.join(work, "db" + suffix))
    rows = sqlite3.connect(os.path.join(work, "db")).execute(
        "SELECT 1 FROM %s WHERE %s = '127.0.0.1'" % (sys.argv[2], sys.argv[3])).fetchall()
    sys.exit(0 if rows else 1)
except sqlite3.Error:
    sys.exit(1)
finally:
    shutil.rmtree(work)
PY
}

# check_browser NAME STORE DRIVE_PATH TABLE COLUMN START... (--list shows STORE): starts the browser,
# waits (up to a minute) for the cookie in its store, then checks --list and
# --cut while it runs and after it has quit. A browser that writes no cookie
# in that time (a slow or broken installation) is passed over, not failed.
checked=0
check_browser() {
    local name=$1 store=$2 path=$3 table=$4 column=$5
    shift 5
    "$@" >"$SANDBOX/$name.log" 2>&1 &
    local pid=$!
    STARTED_PIDS+=("$pid")
    for _ in $(seq 120); do
        has_row "$store" "$table" "$column" && break
        sleep 0.5
    done
    if ! has_row "$store" "$table" "$column"; then
        echo "SKIP: $name wrote no cookie within a minute: $(tail -3 "$SANDBOX/$name.log")"
        kill -KILL "$pid" 2>/dev/null || true
        return 0
    fi
    printf '%s\r\n' "$path" >"$SANDBOX/data/Paths.txt"

    run_program --list --data-folder "$SANDBOX/data"
    [ "$OUT" = "$(printf 'in-use\t%s\t' "$store")" ] ||
        fail "--list while $name runs printed: $OUT"
    run_program --cut --data-folder "$SANDBOX/data"
    [ "$STATUS" = 1 ] && [ -f "$store" ] || fail "--cut while $name runs: $STATUS"

    kill -TERM "$pid"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    kill -0 "$pid" 2>/dev/null && fail "$name did not quit"
    sleep 1 # its helper processes go after it
    run_program --list --data-folder "$SANDBOX/data"
    [ "$OUT" = "$(printf 'cut\t%s\t127.0.0.1' "$store")" ] ||
        fail "--list after $name quit printed: $OUT ($ERR)"
    run_program --cut --data-folder "$SANDBOX/data"
    [ "$STATUS" = 0 ] || fail "--cut after $name quit ended with $STATUS: $ERR"
    for companion in "" -wal -journal -shm; do
        [ ! -e "$store$companion" ] || fail "--cut left $store$companion"
    done
    echo "$name: in use while it runs, listed and cut once it has quit"
    checked=$((checked + 1))
}

for browser in "${browsers[@]}"; do
    case $browser in
    firefox-esr)
        profile=$drive/home/.mozilla/firefox/t.default
        mkdir -p "$profile"
        check_browser firefox "$profile/cookies.sqlite" 'c:\home\.mozilla\firefox\t.default\cookies.sqlite' \
            moz_cookies host firefox-esr --headless --no-remote --profile "$profile" "$url"
        ;;
    chromium)
        # Chromium writes its cookies to disk within half a minute. Its
        # sandbox cannot run as root, so only root goes without it; the other
        # switches keep it from reaching for the network at start.
        userData=$drive/home/.config/chromium
        mkdir -p "$userData"
        root=()
        [ "$(id -u)" -eq 0 ] && root=(--no-sandbox)
        check_browser chromium "$userData/Default/Cookies" 'c:\home\.config\chromium\Default\Cookies' \
            cookies host_key chromium --headless=new "${root[@]}" --no-first-run --disable-gpu \
            --disable-background-networking --disable-component-update --disable-sync \
            --user-data-dir="$userData" "$url"
        ;;
    esac
done
if [ "$checked" -eq 0 ]; then
    echo "SKIP: no installed browser wrote a cookie"
    exit 77
fi
echo "PASS: real browsers' stores are held while they run and cut once they quit"
