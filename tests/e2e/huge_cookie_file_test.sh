# A cookie jar of two gigabytes, most of it one line, found by a search and
# cut: the program says once that the file was too large for all its sites to
# be listed, cuts it, lists the sites of its ordinary lines, and goes on.
source "$E2E_LIB"

jar="$E2E_DRIVE_C/users/ann/cookies.txt"
mkdir -p "$(dirname "$jar")"
printf '# Netscape HTTP Cookie File\n.first.example\tTRUE\t/\tFALSE\t0\tk\tv\n' > "$jar"
truncate -s +2G "$jar"        # a hole: one line of two gigabytes of NUL bytes
printf '\n.after.example\tTRUE\t/\tFALSE\t0\tk\tv\n' >> "$jar"

start_accessibility
start_program
window=$(wait_window "Crumbsweep")
wait_box "Crumbsweep"         # a first start: the welcome, then the search panel
press Return                  # opens with the drive list focused
wait_no_box "Crumbsweep"
sleep 0.5
press Tab space               # Search Selected Drive
sleep 1
press Tab space               # Done
wait_box "Crumbsweep"         # "1 cookie file(s) have been found ..."
press alt+y                   # Yes
sleep 0.5
wait_box "Crumbsweep"         # "A cookie file was too large for all its sites to be listed; ..."
press Return
sleep 0.5
wait_box "Crumbsweep"         # "Cookies have been 'cut'."
press Return
wait_no_box "Crumbsweep"

[ ! -e "$jar" ] || fail "the huge cookie jar was not cut"
listed=$(list_items "Notes found on where you've been:") || fail "the domain list cannot be read"
expected=$(printf '%s\n' first.example after.example)
[ "$listed" = "$expected" ] || fail "the domain list holds '$listed', not '$expected'"

keys "$window" ctrl+q
wait_exit 10
echo "PASS: a two-gigabyte cookie jar: one box, cut, the sites of its ordinary lines listed"
