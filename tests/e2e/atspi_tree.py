#!/usr/bin/python3
"""The running program's accessible tree as a screen reader reads it from
the AT-SPI bus.

usage: atspi_tree.py tree PID            one line a node: role|name|description|focused
       atspi_tree.py keys PID            one line a menu item: menu|item|key binding
       atspi_tree.py watch PID SECONDS   prints "ready", then name|description at
                                         each description change, for SECONDS
"""
import sys

import pyatspi
from gi.repository import GLib


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def tree(pid):
    app = application(pid)
    if app is None:
        return 1
    for node in walk(app):
        focused = node.getState().contains(pyatspi.STATE_FOCUSED)
        print("|".join([node.getRoleName(), node.name or "", node.description or "",
                        "focused" if focused else ""]))
    return 0


def binding(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return ""
    return action.getKeyBinding(0) if action.nActions else ""


def keys(pid):
    """The menu bar's titles (menu "") and each menu's items, with the key
    binding a screen reader announces: the underlined letter as Alt+X, or
    the item's shortcut where it has one."""
    app = application(pid)
    if app is None:
        return 1
    for node in walk(app):
        if node.getRoleName() != "menu bar":
            continue
        for i in range(node.childCount):
            title = node.getChildAtIndex(i)
            print(f"|{title.name}|{binding(title)}")
            for menu in (title.getChildAtIndex(j) for j in range(title.childCount)):
                for item in (menu.getChildAtIndex(k) for k in range(menu.childCount)):
                    if item.getRoleName() == "menu item":
                        print(f"{title.name}|{item.name}|{binding(item)}")
    return 0


def watch(pid, seconds):
    def changed(event):
        if event.host_application and event.host_application.get_process_id() == pid:
            print(f"{event.source.name}|{event.source.description}", flush=True)

    pyatspi.Registry.registerEventListener(changed, "object:property-change:accessible-description")
    GLib.timeout_add_seconds(seconds, pyatspi.Registry.stop)
    GLib.idle_add(lambda: print("ready", flush=True) and False)
    pyatspi.Registry.start()
    return 0


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "tree":
        sys.exit(tree(int(sys.argv[2])))
    if len(sys.argv) >= 3 and sys.argv[1] == "keys":
        sys.exit(keys(int(sys.argv[2])))
    if len(sys.argv) >= 4 and sys.argv[1] == "watch":
        sys.exit(watch(int(sys.argv[2]), int(sys.argv[3])))
    print(__doc__, file=sys.stderr)
    sys.exit(2)
