# A data folder whose path holds names made of or holding "\" (started in
# it, or named by --data-folder): --cut reads that folder's own Paths.txt and
# cuts what it lists, never the list of a folder that a split at each "\"
# would reach; the window started there keeps its CPrefs.txt there too.
source "$(dirname "$0")/lib.sh" "$@"

drive=$SANDBOX/drive
mkdir -p "$XDG_CONFIG_HOME/crumbsweep" "$drive"
printf '[Drives]\nc=%s\n' "$drive" >"$XDG_CONFIG_HOME/crumbsweep/Crumbsweep.ini"

jar=$'.own.com\tTRUE\t/\tFALSE\t0\tn\tv\r\n'
other=$'.other.org\tTRUE\t/\tFALSE\t0\tn\tv\r\n'
# Where a split at "\" (or a piece of "\" alone dropped) would lead.
decoys=(w w/a w/b w/x w/x/y w/c:/x)

for shape in '\' '\\' 'a\' '\a' 'a\b' 'c:\x' 'x/\/y' 'x/\\\/y'; do
    for how in started named; do
        rm -rf "${drive:?}/w"
        for decoy in "${decoys[@]}"; do
            mkdir -p "$drive/$decoy"
            printf '%s' "$other" >"$drive/$decoy/cookies.txt"
            printf '%s\r\n' "c:\\${decoy//\//\\}\\cookies.txt" >"$drive/$decoy/Paths.txt"
        done
        folder=$drive/w/$shape
        mkdir -p "$folder"
        printf '%s' "$jar" >"$folder/cookies.txt"
        printf '%s\r\n' "$folder/cookies.txt" >"$folder/Paths.txt"

        if [ "$how" = started ]; then
            STATUS=0
            (cd "$folder" && exec "$PROGRAM" --cut) >"$SANDBOX/out" 2>"$SANDBOX/err" || STATUS=$?
        else
            run_program --cut --data-folder "$folder"
        fi
        [ "$STATUS" = 0 ] || fail "$how in w/$shape: --cut ended with $STATUS: $(cat "$SANDBOX/err")"
        [ ! -e "$folder/cookies.txt" ] || fail "$how in w/$shape: its own cookie file was kept"
        grep -q own.com "$SANDBOX/out" || fail "$how in w/$shape: the sites shown are not its own"
        for decoy in "${decoys[@]}"; do
            [ -e "$drive/$decoy/cookies.txt" ] ||
                fail "$how in w/$shape: --cut deleted $decoy/cookies.txt of another list"
        done
    done

    # The window keeps its preferences in the same folder: read at the start
    # (written "0.0"), written back at the end ("0").
    saved=$'Scheduled cut period = 0\r\nAuto-cut on startup = 0\r'  # as $(cat) gives it
    for wait in 1 3; do
        printf 'Scheduled cut period = 0.0\r\nAuto-cut on startup = 0.0\r\n' >"$folder/CPrefs.txt"
        start_window "$folder"
        sleep "$wait"
        kill -TERM "$WINDOW_PID"
        wait "$WINDOW_PID" 2>/dev/null || true
        [ "$(cat "$folder/CPrefs.txt")" = "$saved" ] && break
    done
    [ "$(cat "$folder/CPrefs.txt")" = "$saved" ] ||
        fail "the window in w/$shape did not write its own CPrefs.txt"
    for decoy in "${decoys[@]}"; do
        [ ! -e "$drive/$decoy/CPrefs.txt" ] || fail "the window in w/$shape wrote $decoy/CPrefs.txt"
    done
done
echo "PASS: data folders with backslashes in their names use their own stores"
