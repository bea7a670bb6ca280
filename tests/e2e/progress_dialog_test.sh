# The progress dialog while a walk runs, under a window manager: it stays above
# the main window, its close box (Alt+F4) and Escape press its Cancel. Both
# windows stand centred on the screen by their real frames, and Return on
# "Search Selected Drive" starts the walk. The program's walk is slowed down
# so that the dialog stays long enough to be tried.
source "$E2E_LIB"

# Two hundred top-level folders: one progress step each, so Cancel is seen at
# once; the only cookie jar lies in the last, which a cancelled walk never reaches.
for i in $(seq -w 0 199); do mkdir -p "$E2E_DRIVE_C/t$i/sub"; done
printf '# Netscape HTTP Cookie File\r\n.example.com\tTRUE\t/\tFALSE\t0\tid\t42\r\n' \
    > "$E2E_DRIVE_C/t199/cookies.txt"

hex() { printf '0x%x' "$1"; }

# frame_of WINDOW: "left top width height" of its outer box, the frame included.
frame_of() {
    local info extents
    info=$(xwininfo -id "$1")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] || fail "window $1 has no frame"
    awk -v e="$extents" '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF }
        END { split(e, f, ","); print x - f[1], y - f[3], w + f[1] + f[2], h + f[3] + f[4] }' \
        <<<"$info"
}

# expect_centred WINDOW NAME: its frame stands centred on the 1024 x 768 screen.
expect_centred() {
    local left top width height
    read -r left top width height < <(frame_of "$1")
    awk -v l="$left" -v t="$top" -v w="$width" -v h="$height" 'BEGIN {
        dl = l - (1024 - w) / 2; dt = t - (768 - h) / 2
        exit !(dl <= 1 && dl >= -1 && dt <= 1 && dt >= -1) }' ||
        fail "$2 is not centred: frame at $left,$top size ${width}x$height"
}

# expect_above UPPER LOWER: the window manager stacks UPPER above LOWER.
expect_above() {
    local order
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr -d ' ' | tr ',' '\n')
    local upper lower
    upper=$(grep -nx "$(hex "$1")" <<<"$order" | cut -d: -f1)
    lower=$(grep -nx "$(hex "$2")" <<<"$order" | cut -d: -f1)
    [ -n "$upper" ] && [ -n "$lower" ] && [ "$upper" -gt "$lower" ] ||
        fail "the progress dialog is not above the main window (stacking: $(tr '\n' ' ' <<<"$order"))"
}

dialog_shown() { [ "$(window_count "Searching this drive")" -ge 1 ]; }

E2E_PROGRAM=$E2E_SLOW_WALK_PROGRAM
start_program
window=$(wait_window "Crumbsweep")
wait_box "Crumbsweep"         # a first start: the welcome, then the search panel
expect_centred "$window" "the main window"
press Return
wait_no_box "Crumbsweep"      # the search panel opens with the drive list focused
sleep 0.5
press Tab Return              # Return on "Search Selected Drive"
dialog=$(wait_window "Searching this drive" 5)
sleep 0.5
expect_centred "$dialog" "the progress dialog"
xprop -id "$dialog" WM_TRANSIENT_FOR | grep -q "$(hex "$window")" ||
    fail "the progress dialog is not transient for the main window"
[ "$(xdotool getactivewindow)" = "$dialog" ] || fail "the progress dialog opened without the focus"

# A click into the main window raises it, but not over its dialog.
read -r left top width height < <(frame_of "$window")
xdotool mousemove $((left + width / 2)) $((top + height - 60)) click 1
sleep 0.5
expect_above "$dialog" "$window"

# The close box (Alt+F4 of the window manager) cancels: the walk ends before
# it reaches the last folder, and the walk itself closes the dialog.
xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
press alt+F4
for _ in $(seq 20); do dialog_shown || break; sleep 0.1; done
dialog_shown && fail "the close box did not end the walk"

# Escape presses Cancel in the next walk.
press Return                  # the focus is back on "Search Selected Drive"
dialog=$(wait_window "Searching this drive" 5)
sleep 0.3
xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
press Escape
for _ in $(seq 20); do dialog_shown || break; sleep 0.1; done
dialog_shown && fail "Escape did not end the walk"

press Tab space               # Cancel of the search panel
wait_box "Crumbsweep"         # "No cookie files have been found yet, ..."
press alt+y
wait_no_box "Crumbsweep"
sleep 0.5
[ ! -e "$E2E_WORK/Paths.txt" ] || fail "a cancelled walk went on to find the last folder's jar"
[ -f "$E2E_DRIVE_C/t199/cookies.txt" ] || fail "a cookie jar was cut"

keys "$window" ctrl+q
wait_exit 10
echo "PASS: the progress dialog stays above, and its close box and Escape cancel the walk"
