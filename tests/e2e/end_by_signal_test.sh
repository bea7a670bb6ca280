# Asked to end by SIGTERM (as a desktop session does when it closes), the
# program writes its preferences and ends like Exit.
source "$E2E_LIB"

printf 'c:\\users\\ann\\cookies.txt\r\n' > "$E2E_WORK/Paths.txt"
printf 'Scheduled cut period = 0\r\nAuto-cut on startup = 0\r\n' > "$E2E_WORK/CPrefs.txt"

start_program
window=$(wait_window "Crumbsweep")
keys "$window" alt+c a        # Auto-Cut Cookies on Startup: on
sleep 0.5
kill -TERM "$PROGRAM_PID"
wait_exit 10
expected=$(printf 'Scheduled cut period = 0\r\nAuto-cut on startup = -1\r\n' | od -c)
[ "$(od -c < "$E2E_WORK/CPrefs.txt")" = "$expected" ] ||
    fail "CPrefs.txt holds: $(od -c < "$E2E_WORK/CPrefs.txt")"
echo "PASS: SIGTERM wrote the preferences and ended the program"
