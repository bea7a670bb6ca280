# crumbsweep --list and --cut, with no display: what they print, what they
# delete and keep, their exit statuses, and the lock on the data folder.
source "$(dirname "$0")/lib.sh" "$@"

drive=$SANDBOX/drive
mkdir -p "$XDG_CONFIG_HOME/crumbsweep"
printf '[Drives]\nc=%s\n' "$drive" >"$XDG_CONFIG_HOME/crumbsweep/Crumbsweep.ini"

know() { # know DATA_FOLDER PATH...: the list, in its plain form
    local folder=$1
    shift
    mkdir -p "$folder"
    printf '%s\r\n' "$@" >"$folder/Paths.txt"
}
snapshot() { # every file of the drive and the data folders, with its checksum
    (cd "$SANDBOX" && find drive data* -type f -print0 | sort -z | xargs -0 md5sum)
}

jar='.abc.com\tTRUE\t/\tFALSE\t0\tn\tv\r\nwe\\ird.org\tFALSE\t/\tFALSE\t0\tn\tv\r\n'
plant "windows/cookies/ABCDEF~1.TXT" 'n\nv\nabc.def/\n0\n'
plant "windows/cookies/ann@site.txt" 'x'
plant "windows/cookies/index.dat" 'i'
plant "windows/cookies/readme.doc" 'keep'
plant "users/ann/cookies.txt" "$jar"
plant "users/ann/keep.txt" 'keep'
plant "users/cat/cookies.txt" ''
plant "users/t	ab/cookies.txt" '.tab.net\tTRUE\t/\tFALSE\t0\tn\tv\r\n'
data=$SANDBOX/data
know "$data" 'c:\users\ann\cookies.txt' 'c:\users\bob\cookies.txt' 'c:\users\*.dat' \
    'c:\users\cat\cookies.txt' 'c:\users\t	ab\cookies.txt' 'c:\users\ann\cookies.txt'

# --list deletes nothing, writes nothing, and says what a pass would do.
before=$(snapshot)
run_program --list --data-folder "$data"
[ "$STATUS" = 0 ] || fail "--list ended with $STATUS: $ERR"
[ -z "$ERR" ] || fail "--list said on stderr: $ERR"
expect_lines --list \
"cut\t$drive/windows/cookies/ABCDEF~1.TXT\tabc.def/
cut\t$drive/windows/cookies/ann@site.txt\tann@site
delete\t$drive/windows/cookies/index.dat\t
cut\t$drive/users/ann/cookies.txt\tabc.com we\\\\\\\\ird.org
missing\t$drive/users/bob/cookies.txt\t
pattern\t$drive/users/*.dat\t
unreadable\t$drive/users/cat/cookies.txt\t
cut\t$drive/users/t\\\\tab/cookies.txt\ttab.net
missing\t$drive/users/ann/cookies.txt\t"
listed=$OUT
[ "$(snapshot)" = "$before" ] || fail "--list changed files: $(diff <(echo "$before") <(snapshot))"
[ ! -e "$data/CPrefs.txt" ] || fail "--list wrote the preferences"

# Its paths are native, for the usual tools: the files of the cut lines.
plant "users/Fay/Cookies.txt" "$jar"
plant "home/gus/.curl/cookies.txt" "$jar"
know "$SANDBOX/data-tools" 'c:\users\fay\cookies.txt' 'c:\home\gus\.curl\Cookies.txt' \
    'c:\home\none\cookies.txt'
shown=$(cd "$SANDBOX/data-tools" && "$PROGRAM" --list | awk -F'\t' '$1=="cut"' | cut -f2 |
    xargs -d '\n' ls -d -- | sort)
[ "$shown" = "$(printf '%s\n' "$drive"/windows/cookies/*.{TXT,txt} \
    "$drive/home/gus/.curl/cookies.txt" "$drive/users/Fay/Cookies.txt" | sort)" ] ||
    fail "the cut lines' paths, handed to ls, gave: $shown"
rm -r "$drive/users/Fay" "$drive/home"

# --cut cuts what --list said, keeps the rest, and prints what became of each
# file, then the count.
cp "$data/Paths.txt" "$SANDBOX/Paths.before"
run_program --cut --data-folder "$data"
[ "$STATUS" = 0 ] || fail "--cut ended with $STATUS: $ERR"
[ -z "$ERR" ] || fail "--cut said on stderr: $ERR"
[ "$OUT" = "$listed"$'\n5 files deleted' ] || fail "--cut printed:
$OUT
instead of what --list said and the count"
for gone in "windows/cookies/ABCDEF~1.TXT" "windows/cookies/ann@site.txt" \
    "windows/cookies/index.dat" "users/ann/cookies.txt" "users/t	ab/cookies.txt"; do
    [ ! -e "$drive/$gone" ] || fail "--cut left $gone"
done
for kept in windows/cookies/readme.doc users/ann/keep.txt users/cat/cookies.txt; do
    [ -e "$drive/$kept" ] || fail "--cut deleted $kept"
done
cmp -s "$data/Paths.txt" "$SANDBOX/Paths.before" || fail "--cut changed Paths.txt"
[ ! -e "$data/CPrefs.txt" ] || fail "--cut wrote the preferences"

# No list: nothing is cut, not even in the browser cookie folder.
plant "windows/cookies/bob@site.txt" 'x'
run_program --cut --data-folder "$SANDBOX/no-list"
[ "$STATUS" = 3 ] || fail "--cut without a list ended with $STATUS"
[ "$ERR" = "crumbsweep: no cookie files have been found yet (the data folder holds no list); nothing was done" ] ||
    fail "--cut without a list said '$ERR'"
[ -e "$drive/windows/cookies/bob@site.txt" ] || fail "--cut without a list cut the browser folder"
[ ! -e "$SANDBOX/no-list" ] || fail "--cut made a data folder"
mkdir "$SANDBOX/no-list"
run_program --list --data-folder "$SANDBOX/no-list"
[ "$STATUS" = 3 ] || fail "--list without a list ended with $STATUS"
rm "$drive/windows/cookies/bob@site.txt"

# A list that is there but cannot be used is a failure (1), not "no list yet"
# (3). Each row: status | what stderr says after the list's name | how Paths.txt is made.
long_line=$(head -c 1100000 /dev/zero | tr '\0' x)
list_cases=(
    "1|not an ordinary file|mkdir Paths.txt"
    "1|none of its 1 path line loads|printf 'Crumbsweep\r\n1\r\n%s\r\n' \"\$long_line\" >Paths.txt"
    "1|none of its 2 path lines loads|printf '%s\r\n%s\r\n' \"\$long_line\" \"\$long_line\" >Paths.txt"
    "3||: >Paths.txt"
    "3||printf 'Crumbsweep\r\n0\r\n\r\n' >Paths.txt"
)
for row in "${list_cases[@]}"; do
    IFS='|' read -r status reason make <<<"$row"
    rm -rf "$SANDBOX/data-list" && mkdir "$SANDBOX/data-list"
    (cd "$SANDBOX/data-list" && long_line=$long_line && eval "$make")
    for command in --list --cut; do
        run_program "$command" --data-folder "$SANDBOX/data-list"
        [ "$STATUS" = "$status" ] || fail "'$make': $command ended with $STATUS ($ERR)"
        if [ "$status" = 1 ]; then
            [[ "$ERR" == "crumbsweep: the list of cookie files $SANDBOX/data-list/Paths.txt cannot be used: "*"$reason"*"; nothing was done" ]] ||
                fail "'$make': $command said '$ERR'"
        fi
    done
done

# A jar too large to read whole is cut, and --cut says so once.
plant "users/hal/cookies.txt" ".big.org\tTRUE\t/\tFALSE\t0\tn\tv\n$long_line\n"
plant "users/ian/cookies.txt" "$long_line\n.ian.org\tTRUE\t/\tFALSE\t0\tn\tv\n"
know "$SANDBOX/data-big" 'c:\users\hal\cookies.txt' 'c:\users\ian\cookies.txt'
run_program --cut --data-folder "$SANDBOX/data-big"
[ "$STATUS" = 0 ] || fail "--cut of large jars ended with $STATUS: $ERR"
expect_lines "--cut of large jars" "cut\t$drive/users/hal/cookies.txt\tbig.org
cut\t$drive/users/ian/cookies.txt\tian.org\n2 files deleted"
[ "$ERR" = "crumbsweep: A cookie file was too large for all its sites to be listed; those found in the part that could be read are shown." ] ||
    fail "--cut of large jars said '$ERR'"

# The failure path: a jar that can be read but not deleted stays, exit 1.
locked=$drive/users/dan
plant "users/dan/cookies.txt" "$jar"
know "$SANDBOX/data-dan" 'c:\users\dan\cookies.txt'
as_owner=()
if [ "$(id -u)" = 0 ]; then
    # Root deletes anything: the cut runs as nobody, in a tree handed to nobody.
    chown -R nobody:nogroup "$SANDBOX"
    chown root:root "$locked"
    chmod 755 "$locked"
    as_owner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
    chmod 555 "$locked"
fi
STATUS=0
"${as_owner[@]}" "$PROGRAM" --cut --data-folder "$SANDBOX/data-dan" >"$SANDBOX/out" 2>"$SANDBOX/err" ||
    STATUS=$?
OUT=$(cat "$SANDBOX/out")
chmod 755 "$locked"
[ "$STATUS" = 1 ] || fail "an undeletable jar ended --cut with $STATUS"
expect_lines "an undeletable jar" "failed\t$locked/cookies.txt\tabc.com we\\\\\\\\ird.org\n0 files deleted"
grep -q "^crumbsweep: could not cut $locked/cookies.txt (" "$SANDBOX/err" ||
    fail "the failure does not name the jar: $(cat "$SANDBOX/err")"
[ -e "$locked/cookies.txt" ] || fail "the undeletable jar went"

# The lock: a window shares its data folder, --cut wants it alone.
folder_locked() { ! flock --nonblock --exclusive "$1" true; }
plant "users/eve/cookies.txt" "$jar"
know "$SANDBOX/data-eve" 'c:\users\eve\cookies.txt'
start_window "$SANDBOX/data-eve"
for _ in $(seq 100); do folder_locked "$SANDBOX/data-eve" && break; sleep 0.1; done
folder_locked "$SANDBOX/data-eve" || fail "the window does not lock its data folder"
run_program --cut --data-folder "$SANDBOX/data-eve"
[ "$STATUS" = 4 ] || fail "--cut beside a window ended with $STATUS"
[ "$ERR" = "crumbsweep: a Crumbsweep window or another cut is using this data folder; nothing was cut" ] ||
    fail "--cut beside a window said '$ERR'"
[ -z "$OUT" ] || fail "--cut beside a window printed '$OUT'"
[ -e "$drive/users/eve/cookies.txt" ] || fail "--cut beside a window cut"
stop_window  # SIGKILL: the kernel drops the lock with the process
run_program --cut --data-folder "$SANDBOX/data-eve"
[ "$STATUS" = 0 ] || fail "--cut after the window was killed ended with $STATUS: $ERR"
[ ! -e "$drive/users/eve/cookies.txt" ] || fail "--cut after the window was killed did not cut"

# Another cut holds the folder (as --cut does, exclusively): this one gives way.
# A window started meanwhile waits for it instead of refusing, then shares.
exec {holder}<"$SANDBOX/data-eve"
flock --exclusive "$holder"
run_program --cut --data-folder "$SANDBOX/data-eve"
[ "$STATUS" = 4 ] || fail "a second --cut ended with $STATUS"
start_window "$SANDBOX/data-eve"
wait_working_directory "$SANDBOX/data-eve"
exec {holder}<&-
for _ in $(seq 100); do folder_locked "$SANDBOX/data-eve" && break; sleep 0.1; done
kill -0 "$WINDOW_PID" || fail "the window gave up beside a cut"
folder_locked "$SANDBOX/data-eve" || fail "the window did not take its lock once the cut ended"
stop_window
echo "PASS: --list shows, --cut cuts, each with its exit status and the folder's lock"
