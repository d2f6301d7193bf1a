#!/usr/bin/python3
"""Reads what assistive technology sees of one program on the accessibility
bus.

usage: accessibility_reader.py tree PID
    One line per accessible object, depth first, with the fields depth,
    role, name, current value (empty without a value interface) and the
    extents on the screen as x,y,width,height, separated by tabs.

usage: accessibility_reader.py value-changes PID SECONDS
    Prints "ready" once it listens, then for SECONDS one line per value
    change the program announces: the object's name and its value then,
    separated by a tab.
"""
import sys

import pyatspi
from gi.repository import GLib

# A program that cannot answer a query (a value it cannot send, say) leaves
# the call waiting for the bus's own long timeout; give up sooner and print
# the field empty instead.
CALL_TIMEOUT_MS = 3000
STARTUP_TIMEOUT_MS = 15000

# Tables list every cell; their rows are not needed and take long to read.
LEAF_ROLES = {"table", "tree table"}


def field(text):
    return str(text).replace("\t", " ").replace("\n", " ")


def current_value(accessible):
    try:
        value = accessible.queryValue().currentValue
        return str(int(value)) if float(value).is_integer() else str(value)
    except Exception:  # no value interface, or no answer
        return ""


def walk(accessible, depth):
    if accessible is None or depth > 40:
        return
    role = accessible.getRoleName()
    try:
        e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        extents = f"{e.x},{e.y},{e.width},{e.height}"
    except Exception:  # no component interface, or no answer
        extents = ""
    print("\t".join([str(depth), field(role), field(accessible.name), field(current_value(accessible)), extents]))
    if role in LEAF_ROLES:
        return
    for index in range(accessible.childCount):
        walk(accessible.getChildAtIndex(index), depth + 1)


def tree(pid):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            walk(application, 0)


def value_changes(pid, seconds):
    def announced(event):
        source = event.source
        if source is not None and source.get_process_id() == pid:
            print(f"{field(source.name)}\t{current_value(source)}", flush=True)

    pyatspi.Registry.registerEventListener(announced, "object:property-change:accessible-value")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    print("ready", flush=True)
    pyatspi.Registry.start()


def main():
    pyatspi.setTimeout(CALL_TIMEOUT_MS, STARTUP_TIMEOUT_MS)
    command, pid = sys.argv[1], int(sys.argv[2])
    if command == "tree":
        tree(pid)
    elif command == "value-changes":
        value_changes(pid, float(sys.argv[3]))
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
