"""list_items.py LIST_NAME [SECONDS]: prints, one a line, the items of the list
so named in the Crumbsweep window, as assistive technology reads them. Waits
up to SECONDS (default 10) for the list to appear; exits 1 if it never does."""
import sys
import time

import pyatspi


def find_list(node, name, depth=0):
    if node is None or depth > 12:
        return None
    try:
        if node.getRoleName() == "list" and node.name == name:
            return node
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return None
    for child in children:
        found = find_list(child, name, depth + 1)
        if found is not None:
            return found
    return None


def crumbsweep_list(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Crumbsweep":
            found = find_list(app, name)
            if found is not None:
                return found
    return None


def main():
    name = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    deadline = time.monotonic() + seconds
    while True:
        found = crumbsweep_list(name)
        if found is not None:
            for i in range(found.childCount):
                print(found.getChildAtIndex(i).name)
            return 0
        if time.monotonic() > deadline:
            print("no list named %r" % name, file=sys.stderr)
            return 1
        time.sleep(0.2)



def run():
    try:
        return main()
    except BrokenPipeError:
        # The reader (grep -q, head) stopped once it had what it wanted.
        return 0


sys.exit(run())
