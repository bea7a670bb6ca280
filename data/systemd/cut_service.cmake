# Run by `cmake --install`: fills the cut service in with the installed
# program's full path, written as systemd reads ExecStart: "\" and "\"" escaped,
# the whole path quoted when it holds a blank, and "%" (a specifier) written
# "%%". A "$" stands as it is: systemd replaces variables in the arguments only.
#
# Expects CRUMBSWEEP_SERVICE_TEMPLATE, CRUMBSWEEP_SERVICE_STAGE and
# CRUMBSWEEP_PROGRAM_IN_PREFIX (the program below the prefix).

set(program "${CMAKE_INSTALL_PREFIX}/${CRUMBSWEEP_PROGRAM_IN_PREFIX}")
string(REPLACE [[\]] [[\\]] program "${program}")
string(REPLACE [["]] [[\"]] program "${program}")
string(REPLACE "%" "%%" program "${program}")
if(program MATCHES "[ \t]")
    set(program "\"${program}\"")
endif()
set(CRUMBSWEEP_EXEC_PROGRAM "${program}")
configure_file("${CRUMBSWEEP_SERVICE_TEMPLATE}" "${CRUMBSWEEP_SERVICE_STAGE}" @ONLY)
