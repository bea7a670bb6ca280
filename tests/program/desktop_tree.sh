# check_desktop_tree ROOT PREFIX: ROOT holds an installed Crumbsweep whose
# files name PREFIX as their place (ROOT is PREFIX itself, or an unpacked
# package whose PREFIX is /usr under ROOT).
check_desktop_tree() {
    local root=$1 prefix=$2 size png
    local share=$root/share
    [ "$root" = "$prefix" ] || share=$root$prefix/share
    local program=${share%/share}/bin/crumbsweep

    [ -x "$program" ] || fail "no program at $program"
    local entry=$share/applications/crumbsweep.desktop
    [ -f "$entry" ] || fail "no desktop entry at $entry"
    desktop-file-validate "$entry" >"$SANDBOX/validation" ||
        fail "the desktop entry does not validate: $(cat "$SANDBOX/validation")"
    grep -qx "Exec=$prefix/bin/crumbsweep --desktop" "$entry" ||
        fail "the entry does not start $prefix/bin/crumbsweep --desktop: $(grep ^Exec= "$entry")"
    grep -qx "Icon=crumbsweep" "$entry" || fail "the entry names another icon"

    local metainfo=$share/metainfo/example.dunmoral.crumbsweep.metainfo.xml
    [ -f "$metainfo" ] || fail "no metainfo at $metainfo"
    appstreamcli validate --no-net "$metainfo" >"$SANDBOX/appstream" ||
        fail "the metainfo does not validate: $(cat "$SANDBOX/appstream")"
    grep -q "<launchable type=\"desktop-id\">crumbsweep.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not name the desktop entry"

    for size in 16 22 24 32 48 64 128 256; do
        png=$share/icons/hicolor/${size}x${size}/apps/crumbsweep.png
        [ -f "$png" ] || fail "no icon at $png"
        [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png")"
    done
    grep -q "<svg" "$share/icons/hicolor/scalable/apps/crumbsweep.svg" || fail "no scalable icon"

    # The installed program answers without a display.
    "$program" --version | grep -q "^crumbsweep " || fail "the installed program does not run"
}
