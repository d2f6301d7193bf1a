#!/usr/bin/python3
"""Prints what assistive technology sees of one program on the accessibility
bus: one line per accessible object, depth first, with the fields depth,
role, name, current value (empty without a value interface) and the extents
on the screen as x,y,width,height, separated by tabs.

usage: accessible_tree.py PID
"""
import sys

import pyatspi

# A program that cannot answer a query (a value it cannot send, say) leaves
# the call waiting for the bus's own long timeout; give up sooner and print
# the field empty instead.
CALL_TIMEOUT_MS = 3000
STARTUP_TIMEOUT_MS = 15000

# Tables list every cell; their rows are not needed and take long to read.
LEAF_ROLES = {"table", "tree table"}


def field(text):
    return str(text).replace("\t", " ").replace("\n", " ")


def walk(accessible, depth):
    if accessible is None or depth > 40:
        return
    role = accessible.getRoleName()
    try:
        value = accessible.queryValue().currentValue
        value = str(int(value)) if float(value).is_integer() else str(value)
    except Exception:  # no value interface, or no answer
        value = ""
    try:
        e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        extents = f"{e.x},{e.y},{e.width},{e.height}"
    except Exception:  # no component interface, or no answer
        extents = ""
    print("\t".join([str(depth), field(role), field(accessible.name), field(value), extents]))
    if role in LEAF_ROLES:
        return
    for index in range(accessible.childCount):
        walk(accessible.getChildAtIndex(index), depth + 1)


def main():
    pid = int(sys.argv[1])
    pyatspi.setTimeout(CALL_TIMEOUT_MS, STARTUP_TIMEOUT_MS)
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            walk(application, 0)


if __name__ == "__main__":
    main()
