# The sandbox of the daily cut's service does not stop the cut: under the
# kernel's own forms of its strongest settings (memory never both writable
# and executable; a user namespace that maps the user alone, with no
# network) --cut still reads and deletes the user's cookie files. A part
# whose kernel feature is missing says so and is passed over.
source "$(dirname "$0")/lib.sh" "$@"

drive=$SANDBOX/drive
mkdir -p "$XDG_CONFIG_HOME/crumbsweep" "$drive/home/ann" "$SANDBOX/data"
printf '[Drives]\nc=%s\n' "$drive" >"$XDG_CONFIG_HOME/crumbsweep/Crumbsweep.ini"
printf 'c:\\home\\ann\\cookies.txt\r\n' >"$SANDBOX/data/Paths.txt"

# no_write_execute COMMAND...: runs COMMAND with PR_SET_MDWE (as
# MemoryDenyWriteExecute=yes); status 77 when the kernel lacks it.
no_write_execute() {
    python3 - "$@" <<'PYTHON'
import ctypes, os, sys
PR_SET_MDWE, PR_MDWE_REFUSE_EXEC_GAIN = 65, 1
if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_MDWE, PR_MDWE_REFUSE_EXEC_GAIN, 0, 0, 0) != 0:
    sys.exit(77)
os.execvp(sys.argv[1], sys.argv[1:])
PYTHON
}

cut_under() { # cut_under WHAT WRAPPER...: --cut deletes the jar under WRAPPER
    local what=$1
    shift
    printf '.ann.org\tTRUE\t/\tFALSE\t0\tn\tv\n' >"$drive/home/ann/cookies.txt"
    STATUS=0
    "$@" "$PROGRAM" --cut --data-folder "$SANDBOX/data" >"$SANDBOX/out" 2>"$SANDBOX/err" ||
        STATUS=$?
    if [ "$STATUS" = 77 ]; then
        echo "SKIP: $what: the kernel cannot do it here"
        return
    fi
    [ "$STATUS" = 0 ] || fail "--cut under $what ended with $STATUS: $(cat "$SANDBOX/err")"
    [ ! -e "$drive/home/ann/cookies.txt" ] || fail "--cut under $what left the jar"
    grep -q "^cut	.*/home/ann/cookies.txt	ann.org$" "$SANDBOX/out" ||
        fail "--cut under $what printed: $(cat "$SANDBOX/out")"
}

cut_under "no memory both writable and executable" no_write_execute
if unshare --user --map-current-user --net true 2>/dev/null; then
    cut_under "a private user namespace without network" \
        unshare --user --map-current-user --net
    cut_under "both" no_write_execute unshare --user --map-current-user --net
else
    echo "SKIP: user namespaces are not available here"
fi
echo "PASS: --cut deletes the user's files inside the service's sandbox"
