# The language of the replies: German where the environment asks for it, as
# gettext reads the environment; the texts as written in the C, POSIX and
# English locales; and --list and --cut print the same words in every language.
source "$(dirname "$0")/lib.sh" "$@"

english_help=$("$PROGRAM" --help)
[[ "$english_help" == "Usage: crumbsweep "* ]] || fail "the help is not the code's own: $english_help"

# Each row: the environment | the language of --help.
cases=(
    "LANG=de_DE.UTF-8|de"
    "LC_ALL=de_DE.UTF-8|de"
    "LC_MESSAGES=de_AT.UTF-8 LANG=C|de"
    "LANG=de_DE.UTF-8@euro|de"
    "LANGUAGE=fr:de LANG=fr_FR.UTF-8|de"
    "LANGUAGE= LANG=de_CH.UTF-8|de"
    "LANGUAGE=de:fr LANG=C|en"
    "LANGUAGE=de LANG=C.UTF-8|en"
    "LANGUAGE=de LANG=POSIX|en"
    "LANGUAGE=de LC_ALL=C LANG=de_DE.UTF-8|en"
    "LANG=en_US.UTF-8|en"
    "LANGUAGE=en:de LANG=de_DE.UTF-8|en"
    "LANG=fr_FR.UTF-8|en"
    "|en"
)
for row in "${cases[@]}"; do
    IFS='|' read -r environment language <<<"$row"
    # shellcheck disable=SC2086 # the assignments are split at blanks on purpose
    help=$(env -u LC_MESSAGES -u LANG $environment "$PROGRAM" --help)
    case $language in
        de) [[ "$help" == "Aufruf: crumbsweep "* ]] || fail "$environment: not German: $help" ;;
        en) [ "$help" = "$english_help" ] || fail "'$environment': not the code's own: $help" ;;
    esac
done

# The German help fits a terminal of 80 columns.
while IFS= read -r line; do
    [ "$(printf '%s' "$line" | wc -m)" -le 80 ] || fail "a German help line is too long: $line"
done < <(in_german "$PROGRAM" --help)

# Usage errors and the messages of --list and --cut on stderr are German too.
in_german "$PROGRAM" --frobnicate 2>"$SANDBOX/err" && fail "--frobnicate was taken"
[ "$(cat "$SANDBOX/err")" = "crumbsweep: unbekannte Option „--frobnicate“ (crumbsweep --help erklärt den Aufruf)" ] ||
    fail "the German usage error reads: $(cat "$SANDBOX/err")"
mkdir -p "$SANDBOX/empty"
STATUS=0
(cd "$SANDBOX/empty" && in_german "$PROGRAM" --list 2>"$SANDBOX/err") || STATUS=$?
[ "$STATUS" = 3 ] || fail "--list without a list ended with $STATUS"
grep -q "^crumbsweep: es wurden noch keine Cookie-Dateien gefunden" "$SANDBOX/err" ||
    fail "--list without a list said: $(cat "$SANDBOX/err")"

# --list and --cut print the same bytes in German as in the C locale.
drive=$SANDBOX/drive
mkdir -p "$XDG_CONFIG_HOME/crumbsweep"
printf '[Drives]\nc=%s\n' "$drive" >"$XDG_CONFIG_HOME/crumbsweep/Crumbsweep.ini"
plant_cookie_files() {
    rm -rf "$drive"
    plant "windows/cookies/ann@site.txt" 'x'
    plant "windows/cookies/index.dat" 'i'
    plant "users/ann/cookies.txt" '.abc.com\tTRUE\t/\tFALSE\t0\tn\tv\r\n.keep.org\tTRUE\t/\tFALSE\t0\tn\tv\r\n'
    plant "users/cat/cookies.txt" ''
    mkdir -p "$SANDBOX/data"
    printf '%s\r\n' 'c:\users\ann\cookies.txt' 'c:\users\bob\cookies.txt' 'c:\users\*.dat' \
        'c:\users\cat\cookies.txt' >"$SANDBOX/data/Paths.txt"
    printf 'keep.org\n' >"$SANDBOX/data/Keep.txt"
}
for command in --list --cut; do
    plant_cookie_files
    run_program "$command" --data-folder "$SANDBOX/data"
    english="$STATUS|$OUT"
    plant_cookie_files
    STATUS=0
    in_german "$PROGRAM" "$command" --data-folder "$SANDBOX/data" >"$SANDBOX/out" 2>/dev/null || STATUS=$?
    [ "$STATUS|$(cat "$SANDBOX/out")" = "$english" ] ||
        fail "$command in German printed: $(cat "$SANDBOX/out") (status $STATUS), not: $english"
    [[ "$english" == *rewrite* && "$english" == *missing* ]] || fail "$command printed: $english"
done
echo "PASS: German where the environment asks for it, and --list and --cut alike in every language"
