# Started as the menu entry starts it (--desktop), the program keeps its files
# in the desktop's data folder; a data folder that cannot be made is reported
# in a box, and the program ends with status 1.
source "$E2E_LIB"

mkdir -p "$E2E_DRIVE_C/users/ann"
printf '.example.com\tTRUE\t/\tFALSE\t0\tid\t42\r\n' >"$E2E_DRIVE_C/users/ann/cookies.txt"

start_program --desktop
window=$(wait_window "Crumbsweep")
wait_box "Crumbsweep"         # a first start there: the welcome, then the search panel
press Return
wait_no_box "Crumbsweep"      # search drive c:, Done, Yes: the list is saved
sleep 0.5
press Tab space
sleep 1
press Tab space
wait_box "Crumbsweep"         # "1 cookie file(s) have been found ...": Yes (No is the default)
press alt+y
sleep 0.5
wait_box "Crumbsweep"         # "Cookies have been 'cut'."
press Return
wait_no_box "Crumbsweep"
keys "$window" alt+f x
wait_exit 10
[ -f "$HOME/.local/share/crumbsweep/Paths.txt" ] || fail "the list is not in the data folder"
[ ! -e "$E2E_WORK/Paths.txt" ] || fail "the list was saved where the program was started"

touch "$E2E_SANDBOX/a-file"
start_program --data-folder "$E2E_SANDBOX/a-file/data" 2>"$E2E_SANDBOX/err"
box=$(wait_window "Crumbsweep")
keys "$box" Return
wait_exit 10 1
grep -q "cannot keep its files in $E2E_SANDBOX/a-file/data" "$E2E_SANDBOX/err" ||
    fail "nothing said on stderr"
echo "PASS: the desktop's data folder is used, and one that cannot be made is reported"
