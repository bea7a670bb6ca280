# Scheduled cutting from the keyboard: Cutting Options, Scheduled Cutting,
# period 2. The silent pass cuts the browser folder's cookie file at once and
# shows no box; Ctrl+Q then ends the program, which writes CPrefs.txt.
source "$E2E_LIB"

mkdir -p "$E2E_DRIVE_C/windows/cookies"
printf 'id\n42\nexample.com/\n' > "$E2E_DRIVE_C/windows/cookies/ann@example.txt"
printf 'not a cookie\r\n' > "$E2E_DRIVE_C/windows/cookies/readme.doc"
# A known list and preferences that ask for nothing at start-up.
printf 'c:\\users\\ann\\cookies.txt\r\n' > "$E2E_WORK/Paths.txt"
printf 'Scheduled cut period = 0\r\nAuto-cut on startup = 0\r\n' > "$E2E_WORK/CPrefs.txt"

start_program
window=$(wait_window "Crumbsweep")
keys "$window" alt+c s
wait_box "Crumbsweep"         # "What period in minutes ...", "10" filled in
press ctrl+a 2 Return

for _ in $(seq 100); do
    [ ! -e "$E2E_DRIVE_C/windows/cookies/ann@example.txt" ] && break
    sleep 0.1
done
[ ! -e "$E2E_DRIVE_C/windows/cookies/ann@example.txt" ] || fail "no pass cut the cookie file"
[ -f "$E2E_DRIVE_C/windows/cookies/readme.doc" ] || fail "the pass deleted a file that is no cookie"
sleep 1
[ "$(window_count "Crumbsweep")" -eq 1 ] || fail "a box came with the silent pass"

keys "$window" ctrl+q
wait_exit 10
expected=$(printf 'Scheduled cut period = 2\r\nAuto-cut on startup = 0\r\n' | od -c)
[ "$(od -c < "$E2E_WORK/CPrefs.txt")" = "$expected" ] ||
    fail "CPrefs.txt holds: $(od -c < "$E2E_WORK/CPrefs.txt")"
echo "PASS: scheduled cutting switched on, cut silently, kept in CPrefs.txt"
