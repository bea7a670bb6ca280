# crumbsweep --list and --cut with a keep list (Keep.txt in the data folder):
# the states rewrite and keep, and a cut that leaves the kept cookies byte for
# byte.
source "$(dirname "$0")/lib.sh" "$@"

drive=$SANDBOX/drive
mkdir -p "$XDG_CONFIG_HOME/crumbsweep"
printf '[Drives]\nc=%s\n' "$drive" >"$XDG_CONFIG_HOME/crumbsweep/Crumbsweep.ini"


mixed='# Netscape HTTP Cookie File\n.example.com\tTRUE\t/\tFALSE\t0\ta\t1\r\nx.org\tFALSE\t/\tFALSE\t0\tb\t2\nwww.example.com\tFALSE\t/\tFALSE\t0\tc\t3\r'
kept='# Netscape HTTP Cookie File\n.example.com\tTRUE\t/\tFALSE\t0\ta\t1\r\nwww.example.com\tFALSE\t/\tFALSE\t0\tc\t3\r'
plant "windows/cookies/example.txt" 'x'
plant "windows/cookies/other.txt" 'x'
plant "users/ann/cookies.txt" "$mixed"
plant "users/bob/cookies.txt" '.example.com\tTRUE\t/\tFALSE\t0\tn\tv\n'
plant "users/cat/cookies.txt" 'y.org\tTRUE\t/\tFALSE\t0\tn\tv\n'
data=$SANDBOX/data
mkdir -p "$data"
printf '%s\r\n' 'c:\users\ann\cookies.txt' 'c:\users\bob\cookies.txt' 'c:\users\cat\cookies.txt' \
    >"$data/Paths.txt"
printf 'example.com\nexample\n' >"$data/Keep.txt"

run_program --list --data-folder "$data"
[ "$STATUS" = 0 ] || fail "--list ended with $STATUS: $ERR"
expect_lines --list \
"keep\t$drive/windows/cookies/example.txt\t\texample
cut\t$drive/windows/cookies/other.txt\tother
rewrite\t$drive/users/ann/cookies.txt\tx.org\texample.com www.example.com
keep\t$drive/users/bob/cookies.txt\t\texample.com
cut\t$drive/users/cat/cookies.txt\ty.org"
listed=$OUT
[ "$(cat "$drive/users/ann/cookies.txt")" = "$(printf '%b' "$mixed")" ] || fail "--list changed a jar"

run_program --cut --data-folder "$data"
[ "$STATUS" = 0 ] || fail "--cut ended with $STATUS: $ERR"
[ "$OUT" = "$listed"$'\n2 files deleted, 1 rewritten' ] || fail "--cut printed:
$OUT"
cmp -s "$drive/users/ann/cookies.txt" <(printf '%b' "$kept") || fail "--cut left the jar as:
$(od -c "$drive/users/ann/cookies.txt")"
[ -e "$drive/users/bob/cookies.txt" ] || fail "--cut deleted a jar of kept cookies alone"
[ -e "$drive/windows/cookies/example.txt" ] || fail "--cut deleted a kept folder file"
[ ! -e "$drive/users/cat/cookies.txt" ] || fail "--cut left a jar without kept cookies"

# An empty list cuts whole files, as without one.
: >"$data/Keep.txt"
run_program --cut --data-folder "$data"
[ "$STATUS" = 0 ] || fail "--cut with an empty list ended with $STATUS: $ERR"
[ ! -e "$drive/users/ann/cookies.txt" ] && [ ! -e "$drive/users/bob/cookies.txt" ] ||
    fail "--cut with an empty list kept a jar"
echo "PASS"
