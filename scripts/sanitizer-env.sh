# Sourced, from the top of the tree, by the scripts that run the sanitizer
# build: every report ends the program that made it, with a stack that names
# the code. tests/lsan.supp lists the leaks of libraries the program only uses.
export ASAN_OPTIONS="abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
