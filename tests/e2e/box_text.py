"""box_text.py [SECONDS]: prints the text of the message box the Crumbsweep
program shows, as assistive technology reads it (its labels, one a line).
Waits up to SECONDS (default 10) for a box; exits 1 if none appears."""
import sys
import time

import pyatspi

BOX_ROLES = ("alert", "dialog")


def labels(node, depth=0):
    if node is None or depth > 12:
        return []
    try:
        role = node.getRoleName()
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return []
    found = [node.name] if role == "label" and node.name else []
    for child in children:
        found += labels(child, depth + 1)
    return found


def box_labels():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.name != "Crumbsweep":
            continue
        for j in range(app.childCount):
            window = app.getChildAtIndex(j)
            try:
                # A hidden dialog (the progress dialog between walks) is no box.
                if (window is not None and window.getRoleName() in BOX_ROLES
                        and window.getState().contains(pyatspi.STATE_SHOWING)):
                    return labels(window)
            except Exception:
                continue
    return None


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 10
    deadline = time.monotonic() + seconds
    while True:
        found = box_labels()
        if found:
            print("\n".join(found))
            return 0
        if time.monotonic() > deadline:
            print("no box is shown", file=sys.stderr)
            return 1
        time.sleep(0.2)



def run():
    try:
        return main()
    except BrokenPipeError:
        # The reader (grep -q, head) stopped once it had what it wanted.
        return 0


sys.exit(run())
