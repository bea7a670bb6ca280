# A first start in an empty folder welcomes the user and waits while the
# search panel is open; the user switches scheduled cutting on, searches drive
# c:, and closes the panel; the jar found is saved and cut at once. A second
# start in the same folder asks nothing: it has scheduled cutting on and cuts
# the jar planted anew at the known place, with the start-up cut's message.
source "$E2E_LIB"

jar="$E2E_DRIVE_C/users/ann/.mozilla/cookies.txt"
plant_jar() {
    mkdir -p "$(dirname "$jar")"
    printf '.example.com\tTRUE\t/\tFALSE\t0\tid\t42\r\n' > "$jar"
}
plant_jar
expect_box() {
    local shown
    shown=$(box_text) || fail "no box could be read; expected '$1'"
    [ "$shown" = "$1" ] || fail "the box says '$shown', not '$1'"
}

# --- first start ---
start_accessibility
start_program
window=$(wait_window "Crumbsweep")
wait_box "Crumbsweep"         # in front of the shown window
expect_box "$(printf '%s\n' "Welcome!" "" \
    "Crumbsweep will now search your drive for 'Cookies'." \
    "As this may take a bit of time, we have taken the liberty" \
    "of including a description of Cookies, and some" "information on them." "" \
    "It is in the lower scroll box.")"
[ -f "$jar" ] || fail "something was cut before the welcome"
press Return
wait_no_box "Crumbsweep"

keys "$window" alt+c s        # Scheduled Cutting, while the panel waits
wait_box "Crumbsweep"         # the period prompt
press ctrl+a 5 Return
wait_no_box "Crumbsweep"
[ -f "$jar" ] || fail "the silent pass cut a jar that was not known yet"

press Tab space               # Search Selected Drive (the drive list has the focus)
sleep 1
press Tab space               # Done
wait_box "Crumbsweep"
box_text | grep '^1 cookie file(s) have been found' >/dev/null || fail "no closing question for 1 file"
press alt+y
for _ in $(seq 100); do       # the start-up cut, with its message
    [ ! -e "$jar" ] && break
    sleep 0.1
done
[ ! -e "$jar" ] || fail "the start-up cut did not cut the jar found"
wait_box "Crumbsweep"
expect_box "Cookies have been 'cut'."
press Return
wait_no_box "Crumbsweep"
head -c 12 "$E2E_WORK/Paths.txt" | od -c | grep -q 'C   r   u   m   b   s   w   e   e   p  \\r  \\n' ||
    fail "the first start saved no list"
keys "$window" ctrl+q
wait_exit 10
[ -s "$E2E_WORK/CPrefs.txt" ] || fail "the preferences were not saved"
list_after_first=$(od -c < "$E2E_WORK/Paths.txt")

# --- second start ---
plant_jar
start_program
window=$(wait_window "Crumbsweep")
wait_box "Crumbsweep"         # the start-up cut's message: the silent pass came first
expect_box "No Cookies to cut in the previous cookie file locations."
[ ! -e "$jar" ] || fail "the second start did not cut the jar at its known place"
press Return
wait_no_box "Crumbsweep"
sleep 1
[ "$(window_count "Crumbsweep")" -eq 1 ] || fail "the second start asked something more"
[ "$(od -c < "$E2E_WORK/Paths.txt")" = "$list_after_first" ] || fail "a normal start saved the list"

# Scheduled Cutting is checked: choosing it switches it off without a prompt,
# and choosing it again asks for a period.
keys "$window" alt+c s
sleep 1
[ "$(window_count "Crumbsweep")" -eq 1 ] || fail "Scheduled Cutting was not checked"
keys "$window" alt+c s
wait_box "Crumbsweep"         # the period prompt
press Escape
wait_no_box "Crumbsweep"

keys "$window" ctrl+q
wait_exit 10
echo "PASS: first start welcomed, searched, saved and cut; the second start cut again"
