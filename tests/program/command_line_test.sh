# The options: what each prints and ends with, and the folder the window then works in.
source "$(dirname "$0")/lib.sh" "$@"

touch "$SANDBOX/a-file"

# The options that end at once. Each row: status | stdout (extended regex,
# whole output) | stderr (extended regex, its one line) | arguments, separated by blanks.
one_shot_cases=(
    "0|Usage: crumbsweep .*--data-folder DIR.*--desktop.*--help.*--version.*||--help"
    "0|Usage: crumbsweep .*||-h"
    "2||crumbsweep: unexpected argument 'x' \(crumbsweep --help says how to use it\)|-- x"
    "0|crumbsweep [0-9]+\.[0-9]+\.[0-9]+||--version"
    "2||crumbsweep: unknown option '--frobnicate' \(crumbsweep --help says how to use it\)|--frobnicate"
    "2||crumbsweep: unexpected argument 'extra' \(crumbsweep --help says how to use it\)|extra"
    "2||crumbsweep: option '--data-folder' needs a folder \(crumbsweep --help says how to use it\)|--data-folder"
    "1||Crumbsweep cannot keep its files in $SANDBOX/a-file/sub: cannot make $SANDBOX/a-file/sub: Not a directory\.|--data-folder $SANDBOX/a-file/sub"
    "1||Crumbsweep cannot keep its files in $SANDBOX/a-file: cannot enter $SANDBOX/a-file: Not a directory\.|--data-folder $SANDBOX/a-file"
)
for row in "${one_shot_cases[@]}"; do
    IFS='|' read -r status out err arguments <<<"$row"
    # shellcheck disable=SC2086 # the arguments are split at blanks on purpose
    run_program $arguments
    [ "$STATUS" = "$status" ] || fail "'$arguments' ended with $STATUS, not $status (stderr: $ERR)"
    [[ "$OUT" =~ ^${out}$ ]] || fail "'$arguments' printed '$OUT'"
    [[ "$ERR" =~ ^${err}$ ]] || fail "'$arguments' said on stderr '$ERR'"
    [ "$(wc -l <"$SANDBOX/err")" -le 1 ] || fail "'$arguments' said more than one line on stderr"
done
[ ! -e "$HOME/.local" ] || fail "an option that ends at once made a folder"

# A window without a display to open it on: one line, status 1, no abort.
mkdir -p "$SANDBOX/no-display"
for display in :987 ""; do
    named="no display is named"
    [ -z "$display" ] || named="the display DISPLAY=$display cannot be reached"
    STATUS=0
    (cd "$SANDBOX/no-display" && DISPLAY=$display "$PROGRAM" >"$SANDBOX/out" 2>"$SANDBOX/err") ||
        STATUS=$?
    [ "$STATUS" = 1 ] || fail "DISPLAY='$display' ended the window with $STATUS: $(cat "$SANDBOX/err")"
    grep -qx "crumbsweep: no window can be opened: $named.*; crumbsweep --list and --cut work without a display" \
        "$SANDBOX/err" || fail "DISPLAY='$display' said: $(cat "$SANDBOX/err")"
    [ "$(wc -l <"$SANDBOX/err")" = 1 ] || fail "DISPLAY='$display' said more: $(cat "$SANDBOX/err")"
done

# The folder without a home to find it in.
env -u HOME "$PROGRAM" --desktop 2>"$SANDBOX/err" && fail "--desktop without a home started"
grep -q "^Crumbsweep cannot keep its files: neither XDG_DATA_HOME nor HOME names a folder\.$" \
    "$SANDBOX/err" || fail "--desktop without a home said '$(cat "$SANDBOX/err")'"

# The options that open the window. Each row: folder the window works in |
# folder made by the program (or empty) | XDG_DATA_HOME (or empty) | arguments.
mkdir -p "$SANDBOX/existing" "$SANDBOX/start" "$SANDBOX/xdg-data"
window_cases=(
    "$SANDBOX/start|||"
    "$SANDBOX/existing|||--data-folder $SANDBOX/existing"
    "$SANDBOX/start/new/deeper|$SANDBOX/start/new|| --data-folder=new/deeper"
    "$SANDBOX/xdg-data/crumbsweep|$SANDBOX/xdg-data/crumbsweep|$SANDBOX/xdg-data|--desktop"
    "$HOME/.local/share/crumbsweep|$HOME/.local||--desktop"
    "$HOME/.local/share/crumbsweep||not-absolute|--desktop"
)
for row in "${window_cases[@]}"; do
    IFS='|' read -r folder made data_home arguments <<<"$row"
    if [ -n "$data_home" ]; then export XDG_DATA_HOME=$data_home; else unset XDG_DATA_HOME; fi
    # shellcheck disable=SC2086
    start_window "$SANDBOX/start" $arguments
    wait_working_directory "$folder"
    stop_window
    if [ -n "$made" ]; then
        # Every folder the program made is the user's alone.
        while IFS= read -r mode_and_name; do
            [ "${mode_and_name%% *}" = 700 ] || fail "'$arguments' made $mode_and_name"
        done < <(find "$made" -type d -printf '%m %p\n')
    fi
done
unset XDG_DATA_HOME
echo "PASS: every option does what it says"
