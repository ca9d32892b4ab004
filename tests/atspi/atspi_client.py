"""A screen reader's view of one running program, over AT-SPI.

  atspi_client.py dump PID          the program's windows and everything in them, as JSON
  atspi_client.py press PID NAME    the Press action of the push button called NAME
  atspi_client.py places PID        where each shown object is on the screen, and each line of
                                    its text, as JSON

Exit status 0 when done; otherwise 1, with the reason on standard error.
"""

import json
import sys

import pyatspi


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    sys.exit(f"process {pid} is not on the accessibility bus (yet)")


def descendants(node, path=()):
    for index, child in enumerate(node):
        if child is not None:
            yield path + (index,), child
            yield from descendants(child, path + (index,))


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def describe(path, node):
    states = node.getState().getStates()
    entry = {
        "path": "/".join(map(str, path)),
        "role": node.getRoleName(),
        "name": node.name,
        "states": sorted(pyatspi.stateToString(state) for state in states),
    }
    text = text_of(node)
    if text is not None:
        entry["text"] = text
    return entry


def dump(pid):
    print(json.dumps([describe(path, node) for path, node in descendants(application(pid))], ensure_ascii=False))


def extents(rect):
    # A component's extents come as a rectangle, a text range's as a tuple.
    return list(rect) if isinstance(rect, tuple) else [rect.x, rect.y, rect.width, rect.height]


def lines_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return []
    lines, start = [], 0
    for line in text.getText(0, -1).split("\n"):
        lines.append(extents(text.getRangeExtents(start, start + len(line), pyatspi.DESKTOP_COORDS)))
        start += len(line) + 1
    return lines


def places(pid):
    entries = []
    for path, node in descendants(application(pid)):
        if not node.getState().contains(pyatspi.STATE_SHOWING):
            continue
        try:
            component = node.queryComponent()
        except NotImplementedError:
            continue
        entries.append({
            "path": "/".join(map(str, path)),
            "role": node.getRoleName(),
            "name": node.name,
            "extents": extents(component.getExtents(pyatspi.DESKTOP_COORDS)),
            "lines": lines_of(node),
        })
    print(json.dumps(entries, ensure_ascii=False))


def press(pid, name):
    for _, node in descendants(application(pid)):
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == name:
            action = node.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            for i, action_name in enumerate(names):
                if action_name.lower() in ("press", "click"):
                    if action.doAction(i):
                        return
                    sys.exit(f"the {action_name} action of '{name}' was refused")
            sys.exit(f"'{name}' offers no press action, only {names}")
    sys.exit(f"no push button named '{name}'")


def main(command, pid, *arguments):
    {"dump": dump, "press": press, "places": places}[command](int(pid), *arguments)


if __name__ == "__main__":
    main(*sys.argv[1:])
