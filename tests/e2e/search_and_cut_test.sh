# A whole road from the keyboard: File, Search Drives Now; search drive c:;
# Done; confirm. The cookie jar found is saved in Paths.txt and cut, and the
# file beside it survives.
source "$E2E_LIB"

mkdir -p "$E2E_DRIVE_C/users/ann/.mozilla"
printf '# Netscape HTTP Cookie File\r\n.example.com\tTRUE\t/\tFALSE\t0\tid\t42\r\n' \
    > "$E2E_DRIVE_C/users/ann/.mozilla/cookies.txt"
printf 'not a cookie\r\n' > "$E2E_DRIVE_C/users/ann/.mozilla/keep.txt"
# A known list and preferences that ask for nothing at start-up.
printf 'c:\\users\\ann\\old\\cookies.txt\r\n' > "$E2E_WORK/Paths.txt"
printf 'Scheduled cut period = 0\r\nAuto-cut on startup = 0\r\n' > "$E2E_WORK/CPrefs.txt"

start_program
window=$(wait_window "Crumbsweep")
keys "$window" alt+f s
wait_box "Crumbsweep"         # "Are you sure you wish to search for new cookie files?"
press alt+y                   # the search panel opens with the drive list focused
sleep 0.5
press Tab space               # Search Selected Drive
sleep 1
press Tab space               # Done
wait_box "Crumbsweep"         # "2 cookie file(s) have been found ..."
press alt+y                   # Yes (No is the default)
sleep 0.5
wait_box "Crumbsweep"         # "Cookies have been 'cut'."
press Return
wait_no_box "Crumbsweep"

[ -f "$E2E_WORK/Paths.txt" ] || fail "Paths.txt was not saved"
head -c 12 "$E2E_WORK/Paths.txt" | od -c | grep -q 'C   r   u   m   b   s   w   e   e   p  \\r  \\n' ||
    fail "Paths.txt does not begin with its header line"
[ ! -e "$E2E_DRIVE_C/users/ann/.mozilla/cookies.txt" ] || fail "the cookie jar was not cut"
[ -f "$E2E_DRIVE_C/users/ann/.mozilla/keep.txt" ] || fail "a file beside the cookie jar was deleted"

keys "$window" ctrl+q
wait_exit 10
echo "PASS: searched, saved, cut from the keyboard"
