# The program opens its main window and ends when the user chooses File, Exit.
source "$E2E_LIB"

# A known list and preferences that ask for nothing at start-up.
printf 'c:\\users\\ann\\cookies.txt\r\n' > "$E2E_WORK/Paths.txt"
printf 'Scheduled cut period = 0\r\nAuto-cut on startup = 0\r\n' > "$E2E_WORK/CPrefs.txt"

start_program
window=$(wait_window "Crumbsweep")
keys "$window" alt+f x
wait_exit 10
echo "PASS: window shown and closed from the File menu"
