# The program opens its main window and ends when the user chooses File, Exit.
source "$E2E_LIB"

start_program
window=$(wait_window "Crumbsweep")
keys "$window" alt+f x
wait_exit 10
echo "PASS: window shown and closed from the File menu"
