#!/usr/bin/env bash
# with_accessibility_bus.sh COMMAND [ARGS...]
# Runs COMMAND as a screen reader would find it: in a private X server with a
# private session and accessibility bus, on Qt's X11 platform.
set -euo pipefail
exec dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    trap "kill $launcher 2>/dev/null" EXIT
    xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
        env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
' _ "$@" 2> >(grep -v -E "fd limit|XDG_RUNTIME" >&2)
