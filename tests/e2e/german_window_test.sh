# On a German desktop (LANG=de_DE.UTF-8) the window speaks German: the welcome,
# the menus, the search panel, and the buttons of the toolkit's own boxes;
# the preferences file keeps its own words.
source "$E2E_LIB"
unset LC_MESSAGES
export LANG=de_DE.UTF-8

start_accessibility
start_program
window=$(wait_window "Crumbsweep")
wait_box "Crumbsweep"         # the welcome
[ "$(box_text | head -1)" = "Willkommen!" ] || fail "the welcome reads: $(box_text)"
press Return
wait_no_box "Crumbsweep"
states() { /usr/bin/python3 "$(dirname "$E2E_LIB")/accessible_states.py" 10; }
shown=$(states) || fail "the window cannot be read"
for expected in "menu item|Datei|showing" "menu item|Löschoptionen|showing" \
    "menu item|Info|showing" \
    "check box|Cookies beim Start löschen|checkable,checked" \
    "push button|Durchsuchen|showing" "push button|Stopp|showing" \
    "label|Notizen darüber, wo Sie waren:|showing"; do
    grep -qxF "$expected" <<<"$shown" || fail "no '$expected' among: $shown"
done

keys "$window" alt+l z        # Löschoptionen, Zeitgesteuert löschen: the period prompt
wait_box "Crumbsweep"
prompt=$(states) || fail "the prompt cannot be read"
grep -qF "label|Wie viele Minuten sollen zwischen zwei Löschläufen im Hintergrund liegen?|" \
    <<<"$prompt" || fail "the prompt is not German: $prompt"
grep -q "^push button|Abbrechen|" <<<"$prompt" || fail "the toolkit's buttons are not German: $prompt"
press Escape
wait_no_box "Crumbsweep"

keys "$window" ctrl+q
wait_exit 10
expected=$(printf 'Scheduled cut period = 0\r\nAuto-cut on startup = -1\r\n' | od -c)
[ "$(od -c < "$E2E_WORK/CPrefs.txt")" = "$expected" ] ||
    fail "CPrefs.txt holds: $(od -c < "$E2E_WORK/CPrefs.txt")"
echo "PASS: the window, its boxes and the toolkit's buttons in German; CPrefs.txt as ever"
