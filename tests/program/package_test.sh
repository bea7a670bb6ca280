# The Debian package: built from the tree, unpacked into a temporary root, it
# holds what a desktop needs, and its library dependencies were computed.
source "$(dirname "$0")/lib.sh" "$@"

cpack --config "$BUILD_DIR/CPackConfig.cmake" -G DEB -B "$SANDBOX/package" >"$SANDBOX/cpack" ||
    fail "cpack failed: $(cat "$SANDBOX/cpack")"
packages=("$SANDBOX"/package/crumbsweep_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "not one package: ${packages[*]}"
package=${packages[0]}

depends=$(dpkg-deb --field "$package" Depends)
[[ "$depends" == *libqt6widgets6* && "$depends" == *libc6* ]] ||
    fail "the dependencies were not computed: '$depends'"
[[ "$depends" == *libsqlite3-0* ]] ||
    fail "the browser databases' library is not a dependency: '$depends'"

dpkg -x "$package" "$SANDBOX/root"
source "$(dirname "$0")/desktop_tree.sh"
check_desktop_tree "$SANDBOX/root" /usr
echo "PASS: the package holds what a desktop needs"
