# The Debian package: built from the tree, unpacked into a temporary root, it
# holds what a desktop needs, its library dependencies were computed, and
# lintian finds no fault in it.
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

[ "$(dpkg-deb --field "$package" Recommends)" = "qt6-gtk-platformtheme, qt6-translations-l10n" ] ||
    fail "the package does not recommend the GTK look and Qt's translations:" \
        "'$(dpkg-deb --field "$package" Recommends)'"
[ "$(dpkg-deb --field "$package" Version)" = "$(zcat <(dpkg-deb --fsys-tarfile "$package" |
    tar -xO ./usr/share/doc/crumbsweep/changelog.gz) | sed -n '1s/^crumbsweep (\(.*\)).*/\1/p')" ] ||
    fail "the changelog's last entry is not the package's version"

# No error, and no warning but those listed here with the reason they stay
# (none at present).
allowed_warnings=()
lintian_status=0
lintian --tag-display-limit 0 "$package" >"$SANDBOX/lintian" 2>&1 || lintian_status=$?
[ "$lintian_status" = 0 ] || fail "lintian finds errors (status $lintian_status): $(cat "$SANDBOX/lintian")"
while IFS= read -r warning; do
    tag=$(awk '{print $3}' <<<"$warning")
    [[ " ${allowed_warnings[*]} " == *" $tag "* ]] || fail "lintian warns: $warning"
done < <(grep "^W: " "$SANDBOX/lintian" || true)

dpkg -x "$package" "$SANDBOX/root"
source "$(dirname "$0")/desktop_tree.sh"
check_desktop_tree "$SANDBOX/root" /usr
echo "PASS: the package holds what a desktop needs"
