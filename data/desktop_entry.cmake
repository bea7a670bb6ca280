# Run by `cmake --install`: fills the desktop entry in with the installed
# program's full path, written as the desktop entry format wants it (a path
# holding a blank or another reserved character is quoted in Exec, and a
# backslash in any value is doubled).
#
# Expects CRUMBSWEEP_ENTRY_TEMPLATE, CRUMBSWEEP_ENTRY_STAGE and
# CRUMBSWEEP_PROGRAM_IN_PREFIX (the program below the prefix).

set(program "${CMAKE_INSTALL_PREFIX}/${CRUMBSWEEP_PROGRAM_IN_PREFIX}")

# A value of the string kind: "\" is written "\\".
string(REPLACE [[\]] [[\\]] CRUMBSWEEP_PROGRAM "${program}")

# An argument of Exec: quoted when it holds a reserved character, with \ " ` $
# escaped inside the quotes; then the string rule; "%" is "%%" everywhere.
set(argument "${program}")
if(argument MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
    string(REPLACE [[\]] [[\\]] argument "${argument}")
    string(REPLACE [["]] [[\"]] argument "${argument}")
    string(REPLACE [[`]] [[\`]] argument "${argument}")
    string(REPLACE [[$]] [[\$]] argument "${argument}")
    set(argument "\"${argument}\"")
    string(REPLACE [[\]] [[\\]] argument "${argument}")
endif()
string(REPLACE "%" "%%" CRUMBSWEEP_EXEC_PROGRAM "${argument}")

configure_file("${CRUMBSWEEP_ENTRY_TEMPLATE}" "${CRUMBSWEEP_ENTRY_STAGE}" @ONLY)
