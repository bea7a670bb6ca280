"""accessible_states.py [SECONDS]: prints what a screen reader finds in the
Crumbsweep window, one node a line, ROLE|NAME|STATES, STATES the ones of
showing, checkable, checked that hold (a check box is checkable by its role).
Waits up to SECONDS (default 10) for the window; exits 1 if it never comes."""
import sys
import time

import pyatspi

KEPT = {pyatspi.STATE_SHOWING: "showing", pyatspi.STATE_CHECKED: "checked"}


def lines(node, depth=0):
    if node is None or depth > 14:
        return []
    try:
        role, name = node.getRoleName(), node.name
        states = node.getState()
        kept = [word for state, word in KEPT.items() if states.contains(state)]
        if role in ("check box", "check menu item") or states.contains(pyatspi.STATE_CHECKABLE):
            kept.append("checkable")
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return []
    out = ["%s|%s|%s" % (role, name, ",".join(sorted(kept)))]
    for child in children:
        out += lines(child, depth + 1)
    return out


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 10
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "Crumbsweep" and app.childCount > 0:
                print("\n".join(lines(app)))
                return 0
        time.sleep(0.2)
    return 1


if __name__ == "__main__":
    sys.exit(main())
