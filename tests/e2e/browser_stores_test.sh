# A first search of a planted home finds a closed Firefox profile and a closed
# Chromium profile (their stores made by our own script, with Firefox's last
# rows still in its -wal) and a curl jar; the cut lists every row's site,
# deletes the stores with their companions, and keeps the decoys and the
# browsers' lock files.
source "$E2E_LIB"
stores="$(dirname "$E2E_LIB")/../support/cookie_stores.py"

home=$E2E_DRIVE_C/home/ann
firefox=$home/.mozilla/firefox/x1y2.default-esr
chromium=$home/.config/chromium
mkdir -p "$firefox" "$chromium/Default" "$home/.curl" "$home/notes" "$home/.config/app"
python3 "$stores" firefox "$firefox/cookies.sqlite" .ff-one.example ff-two.example \
    --wal .ff-wal.example
: > "$firefox/.parentlock"                          # left by a clean quit
ln -s "127.0.0.1:+999999" "$firefox/lock"
python3 "$stores" chromium "$chromium/Default/Cookies" .cr-one.example cr-two.example
: > "$chromium/Default/Cookies-journal"
ln -s "$(hostname)-999999" "$chromium/SingletonLock"  # left by a crash
printf '.jar.example\tTRUE\t/\tFALSE\t0\tn\tv\n' > "$home/.curl/cookies.txt"
printf 'a text file called cookies\n' > "$home/notes/cookies"
python3 "$stores" other "$home/.config/app/Cookies"
python3 "$stores" view "$home/.config/app/cookies.sqlite"

# wait_box_saying TEXT: waits (up to 30 s) for a box whose text holds TEXT.
wait_box_saying() {
    for _ in $(seq 30); do
        box_text 2>/dev/null | grep -qF "$1" && return 0
        sleep 1
    done
    fail "no box said '$1'"
}

start_accessibility
start_program
window=$(wait_window "Crumbsweep")
wait_box "Crumbsweep"         # a first start: the welcome, then the search panel
press Return
wait_no_box "Crumbsweep"
sleep 0.5
keys "$window" alt+s          # Search Selected Drive
# Done, once the walk has ended (it may take a while on a busy machine).
for _ in $(seq 20); do
    sleep 1
    keys "$window" alt+d
    box_text 2>/dev/null | grep -qF "3 cookie file(s) have been found" && break
done
wait_box_saying "3 cookie file(s) have been found"
press alt+y
wait_box_saying "Cookies have been 'cut'."
press Return
wait_no_box "Crumbsweep"

listed=$(list_items "Notes found on where you've been:") || fail "the domain list cannot be read"
expected=$(printf '%s\n' cr-one.example cr-two.example jar.example ff-one.example ff-two.example \
    ff-wal.example)
[ "$listed" = "$expected" ] || fail "the domain list holds '$listed', not '$expected'"
for gone in "$firefox/cookies.sqlite" "$firefox/cookies.sqlite-wal" \
    "$chromium/Default/Cookies" "$chromium/Default/Cookies-journal" "$home/.curl/cookies.txt"; do
    [ ! -e "$gone" ] || fail "$gone was not cut"
done
for kept in "$firefox/.parentlock" "$home/notes/cookies" "$home/.config/app/Cookies" \
    "$home/.config/app/cookies.sqlite"; do
    [ -f "$kept" ] || fail "$kept was deleted"
done
[ -L "$firefox/lock" ] && [ -L "$chromium/SingletonLock" ] || fail "a lock link was deleted"
[ -z "$(find "$E2E_WORK" -name '.crumbsweep-copy-*')" ] || fail "a private copy was left"

keys "$window" ctrl+q
wait_exit 10
echo "PASS: a search finds both browsers' stores, lists every row and cuts them"
