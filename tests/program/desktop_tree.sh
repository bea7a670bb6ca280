# exec_arguments ENTRY: the arguments the entry's Exec line starts, one a line,
# read as a desktop reads them: first the escapes of a string value, then the
# quoting (inside "...", a backslash keeps the next character as it is).
exec_arguments() {
    python3 - "$1" <<'PYTHON'
import sys
value = next(line for line in open(sys.argv[1], encoding="utf-8")
             if line.startswith("Exec=")).rstrip("\n")[len("Exec="):]
text, i = "", 0
while i < len(value):
    if value[i] == "\\" and i + 1 < len(value):
        text += {"s": " ", "n": "\n", "t": "\t", "r": "\r"}.get(value[i + 1], value[i + 1])
        i += 2
    else:
        text += value[i]
        i += 1
arguments, argument, quoted, i = [], None, False, 0
while i < len(text):
    c = text[i]
    if quoted and c == "\\" and i + 1 < len(text):
        argument, i = argument + text[i + 1], i + 2
        continue
    if c == '"':
        quoted, argument = not quoted, argument or ""
    elif c == " " and not quoted:
        if argument is not None:
            arguments.append(argument)
        argument = None
    else:
        argument = (argument or "") + c
    i += 1
if argument is not None:
    arguments.append(argument)
print("\n".join(argument.replace("%%", "%") for argument in arguments))
PYTHON
}

# check_desktop_tree ROOT PREFIX: ROOT holds an installed Crumbsweep (program,
# menu entry, icons, description, the units of the daily cut) whose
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
    [ "$(exec_arguments "$entry")" = "$prefix/bin/crumbsweep"$'\n'"--desktop" ] ||
        fail "the entry does not start $prefix/bin/crumbsweep --desktop: $(grep ^Exec= "$entry")"
    grep -qx "Icon=crumbsweep" "$entry" || fail "the entry names another icon"
    grep -q "^Comment\[de\]=" "$entry" || fail "the entry has no German comment"

    # The entry a user copies to ~/.config/autostart to start it at log-in.
    local autostart=$share/crumbsweep/crumbsweep-autostart.desktop
    [ -f "$autostart" ] || fail "no autostart entry at $autostart"
    desktop-file-validate "$autostart" >"$SANDBOX/validation" ||
        fail "the autostart entry does not validate: $(cat "$SANDBOX/validation")"
    [ "$(exec_arguments "$autostart")" = \
        "$prefix/bin/crumbsweep"$'\n'"--desktop"$'\n'"--autostart" ] ||
        fail "the autostart entry does not start it at log-in: $(grep ^Exec= "$autostart")"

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

    # The daily cut for systemd's user instance, which also reads ~/.local/share.
    local units=$share/systemd/user
    grep -q "^ExecStart=.* --cut --desktop$" "$units/crumbsweep-cut.service" ||
        fail "the cut service does not run --cut --desktop"
    grep -qx "SuccessExitStatus=3 4" "$units/crumbsweep-cut.service" ||
        fail "the cut service fails on 'no list' or 'a window is open'"
    grep -qx "Type=oneshot" "$units/crumbsweep-cut.service" || fail "the cut service is not oneshot"
    grep -qx "OnCalendar=daily" "$units/crumbsweep-cut.timer" || fail "the timer is not daily"
    grep -qx "Persistent=true" "$units/crumbsweep-cut.timer" || fail "the timer forgets missed runs"
    # The service keeps what a cut needs (the user's files, anywhere) and nothing more.
    local directive
    for directive in NoNewPrivileges=yes LockPersonality=yes RestrictRealtime=yes \
        RestrictAddressFamilies=AF_UNIX MemoryDenyWriteExecute=yes PrivateNetwork=yes \
        PrivateUsers=yes SystemCallFilter=@system-service; do
        grep -qx "$directive" "$units/crumbsweep-cut.service" || fail "the cut service lacks $directive"
    done
    for directive in ProtectSystem ProtectHome PrivateTmp ProtectProc; do
        ! grep -q "^$directive=" "$units/crumbsweep-cut.service" ||
            fail "the cut service sets $directive=, which hides or freezes files a cut must reach"
    done

    # The manual page, where man finds it, and the package's own documents.
    local manual=$share/man/man1/crumbsweep.1.gz
    [ -f "$manual" ] || fail "no manual page at $manual"
    zcat "$manual" | groff -man -ww -z 2>"$SANDBOX/groff" || fail "groff fails on the manual page"
    [ ! -s "$SANDBOX/groff" ] || fail "the manual page renders with warnings: $(cat "$SANDBOX/groff")"
    MANPATH=$share/man man -P cat crumbsweep 2>/dev/null | grep -q "EXIT STATUS" ||
        fail "man does not show the installed manual page"
    grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
        "$share/doc/crumbsweep/copyright" || fail "no machine-readable copyright file"
    zcat "$share/doc/crumbsweep/changelog.gz" | head -1 | grep -q "^crumbsweep (" ||
        fail "no changelog in $share/doc/crumbsweep"

    if [ "$root" = "$prefix" ]; then
        # The program stands where the service names it: systemd checks the
        # whole of both units, ExecStart's path (as systemd reads it) and the
        # manual page of Documentation= included.
        MANPATH=$share/man systemd-analyze verify "$units/crumbsweep-cut.service" \
            "$units/crumbsweep-cut.timer" >"$SANDBOX/verify" 2>&1 ||
            fail "the units do not verify: $(cat "$SANDBOX/verify")"
        [ ! -s "$SANDBOX/verify" ] || fail "systemd finds fault with the units: $(cat "$SANDBOX/verify")"
    else
        grep -qx "ExecStart=$prefix/bin/crumbsweep --cut --desktop" "$units/crumbsweep-cut.service" ||
            fail "the cut service does not start $prefix/bin/crumbsweep"
    fi

    # The installed program answers without a display, in German from its
    # installed catalogue.
    "$program" --version | grep -q "^crumbsweep " || fail "the installed program does not run"
    [ -f "$share/crumbsweep/translations/crumbsweep_de.qm" ] || fail "no German catalogue"
    in_german "$program" --help | grep -q "^Aufruf: crumbsweep " ||
        fail "the installed program does not answer in German"
}
