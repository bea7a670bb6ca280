# `cmake --install` into a fresh prefix: the program, its menu entry naming it
# there, icons and description where a desktop looks, all passing the validators.
source "$(dirname "$0")/lib.sh" "$@"

# Blanks and shell characters in the prefix must survive into the menu entry.
prefix="$SANDBOX/my \$programs"
cmake --install "$BUILD_DIR" --prefix "$prefix" >/dev/null

source "$(dirname "$0")/desktop_tree.sh"
check_desktop_tree "$prefix" "$prefix"
echo "PASS: cmake --install puts what a desktop needs in place"
