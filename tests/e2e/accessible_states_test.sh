# What a screen reader finds: the two switches read as checkable from the
# start, unchecked until chosen and checked after; the hidden submenu is not
# there at all, and nothing hidden (the search panel, its drive list and the
# list's items) is read as showing.
source "$E2E_LIB"

printf 'c:\\users\\ann\\cookies.txt\r\n' > "$E2E_WORK/Paths.txt"
printf 'Scheduled cut period = 0\r\nAuto-cut on startup = 0\r\n' > "$E2E_WORK/CPrefs.txt"

start_accessibility
start_program
window=$(wait_window "Crumbsweep")
sleep 1
states() { /usr/bin/python3 "$(dirname "$E2E_LIB")/accessible_states.py" 10; }
before=$(states) || fail "the window cannot be read"

grep -qx "check box|Auto-Cut Cookies on Startup|checkable" <<<"$before" ||
    fail "Auto-Cut is not read as an unchecked switch: $(grep Auto-Cut <<<"$before")"
grep -qx "check box|Scheduled Cutting|checkable" <<<"$before" ||
    fail "Scheduled Cutting is not read as an unchecked switch: $(grep Scheduled <<<"$before")"
grep -qE "Browser|Navigator" <<<"$before" && fail "the hidden submenu is read: $(grep -E 'Browser|Navigator' <<<"$before")"
for hidden in "panel|Search for cookie files" "push button|Search Selected Drive" \
    "label|Start the search here" "list item|c: ["; do
    if grep -F "$hidden" <<<"$before" | grep -q showing; then
        fail "a hidden control is read as showing: $(grep -F "$hidden" <<<"$before")"
    fi
done

keys "$window" alt+c a               # Auto-Cut Cookies on Startup
sleep 0.5
after=$(states) || fail "the window cannot be read"
grep -qx "check box|Auto-Cut Cookies on Startup|checkable,checked" <<<"$after" ||
    fail "Auto-Cut is not read as checked: $(grep Auto-Cut <<<"$after")"

keys "$window" ctrl+q
wait_exit 10
echo "PASS: the switches read as checkable, and nothing hidden as showing"
