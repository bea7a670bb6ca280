# A site added to "Sites to Keep" by keyboard keeps its cookies through a cut:
# the jar keeps exactly its lines, byte for byte, and the domain list names
# only the sites whose cookies went.
source "$E2E_LIB"

jar="$E2E_DRIVE_C/users/ann/.curl/cookies.txt"
mkdir -p "$(dirname "$jar")"
printf '# Netscape HTTP Cookie File\n\n#HttpOnly_.login.example.com\tTRUE\t/\tTRUE\t0\tsession\t9f2c\nwww.other.org\tFALSE\t/\tFALSE\t0\tlang\ten\r\nexample.com\tFALSE\t/\tFALSE\t0\ta\tb\n' >"$jar"
printf 'c:\\users\\ann\\.curl\\cookies.txt\r\n' >"$E2E_WORK/Paths.txt"
printf 'Scheduled cut period = 0\r\nAuto-cut on startup = 0\r\n' >"$E2E_WORK/CPrefs.txt"

start_accessibility
start_program
window=$(wait_window "Crumbsweep")
sleep 0.5
keys "$window" alt+c k
dialog=$(wait_window "Sites to Keep")
sleep 0.5
xdotool type --delay 50 "example.com"
press Return                  # adds what was typed
sleep 0.5
[ "$(cat "$E2E_WORK/Keep.txt" 2>/dev/null)" = "$(printf 'example.com\r')" ] ||
    fail "Keep.txt holds '$(od -c "$E2E_WORK/Keep.txt" 2>&1)'"
press Escape                  # closes the dialog
for _ in $(seq 100); do
    [ "$(window_count "Sites to Keep")" -eq 0 ] && break
    sleep 0.1
done
[ "$(window_count "Sites to Keep")" -eq 0 ] || fail "Escape did not close the dialog"

keys "$window" alt+c c        # Cut Cookies Now
wait_box "Crumbsweep"         # "Cookies have been 'cut'."
press Return
wait_no_box "Crumbsweep"

expected='# Netscape HTTP Cookie File\n\n#HttpOnly_.login.example.com\tTRUE\t/\tTRUE\t0\tsession\t9f2c\nexample.com\tFALSE\t/\tFALSE\t0\ta\tb\n'
cmp -s "$jar" <(printf "$expected") || fail "the jar was left as: $(od -c "$jar")"
listed=$(list_items "Notes found on where you've been:") || fail "the domain list cannot be read"
[ "$listed" = "www.other.org" ] || fail "the domain list holds '$listed', not www.other.org"

keys "$window" ctrl+q
wait_exit 10
echo "PASS: a site kept by keyboard keeps its cookies through a cut"
