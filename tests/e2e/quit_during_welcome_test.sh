# Ctrl+Q while the first start's search panel waits ends the program: the
# preferences are written with their first-run values, no list is, and the
# next start in that folder is a first start again.
source "$E2E_LIB"

start_program
window=$(wait_window "Crumbsweep")
wait_box "Crumbsweep"         # the welcome
press Return
wait_no_box "Crumbsweep"
keys "$window" ctrl+q
wait_exit 10
[ ! -e "$E2E_WORK/Paths.txt" ] || fail "a list was saved"
expected=$(printf 'Scheduled cut period = 0\r\nAuto-cut on startup = -1\r\n' | od -c)
[ "$(od -c < "$E2E_WORK/CPrefs.txt")" = "$expected" ] ||
    fail "CPrefs.txt holds: $(od -c < "$E2E_WORK/CPrefs.txt")"

start_program
window=$(wait_window "Crumbsweep")
wait_box "Crumbsweep"         # the welcome once more
press Return
wait_no_box "Crumbsweep"
keys "$window" ctrl+q
wait_exit 10
echo "PASS: quitting during the first search keeps the preferences and no list"
