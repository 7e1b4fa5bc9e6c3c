"""Reads gridpath's accessibility tree through AT-SPI, as a screen reader does, and checks the
roles, names and descriptions of the window and its controls, and the Tab order; then searches,
opens the replay window with Ctrl+R and checks its controls' names and that its lists read as
tables, and the comparison with Ctrl+K, whose panels and figures must have names and read as
text; then practises in the replay, where the question and a wrong answer's reason read as text;
last, the Keys window with F1, a frame whose tables of keys must read as tables.

    atspi_tree.py GRIDPATH     (in a session bus, with DISPLAY set)

Exits 77 where the accessibility bus cannot start, 1 on the first run of checks that fail (all
of them reported), 0 when all hold.
"""
import subprocess
import sys
import time

import pyatspi

CAPTION = "當模式為Line時在Form 上畫障礙物"
EXPECTED = [
    # (path of child indices from the window, role, name, description)
    ((), "frame", "Form1", ""),
    # The description goes on with the window's keys, which key_list_test holds to the docs.
    ((0,), "canvas", "Drawing field",
     "The picture the search runs on: black lines are walls. In Start Pointer mode a click "
     "places the start, in End Pointer mode the end, and in Line mode a drag with the left "
     "button draws a wall. Search draws the search on it, and in red the route back from the "
     "last point taken. A click here leaves the keyboard focus where it was. Keys: ..."),
    ((0, 0), "label", CAPTION, "When the mode is Line, draw obstacles on the form"),
    ((0, 1), "combo box", "Start Pointer",
     "The mode: what a click in the window does. Start Pointer places the start, End "
     "Pointer the end, and in Line a drag with the left button draws a wall"),
    ((0, 1, 0), "list", "", ""),
    ((0, 1, 0, 0), "list item", "Start Pointer", ""),
    ((0, 1, 0, 1), "list item", "End Pointer", ""),
    ((0, 1, 0, 2), "list item", "Line", ""),
    ((0, 2), "push button", "Search", "Search for a route from the start to the end"),
]
COMBO_BOX = (0, 1)
BUTTON = (0, 2)
LABEL = (0, 0)

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def wait_for(predicate, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    return predicate()


def accessibility_bus_starts():
    reply = subprocess.run(
        ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
         "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
        capture_output=True, text=True, timeout=30)
    return reply.returncode == 0 and reply.stdout.strip() != ""


def window_of(app_name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == app_name and app.childCount > 0:
            window = app.getChildAtIndex(0)
            if window is not None and window.name == "Form1":
                return window
    return None


def at(window, path):
    node = window
    for index in path:
        if node is None or index >= node.childCount:
            return None
        node = node.getChildAtIndex(index)
    return node


# The replay window's controls: (role, name) each.
REPLAY_CONTROLS = [
    ("push button", "First step"),
    ("push button", "Previous pass"),
    ("push button", "Play or pause"),
    ("push button", "Next pass"),
    ("push button", "Last step"),
    ("slider", "Step"),
    ("spin button", "Speed"),
    # Qt reads a combo box's current text as its name; its label names what it is.
    ("combo box", "1x"),
    ("text", "Explanation"),
    ("label", "Point under the pointer"),
    ("table", "OpenList"),
    ("table", "ClosedList"),
    ("push button", "Show"),
    ("push button", "Compare searches"),
]
# Checkable, so Qt reads them as check boxes.
REPLAY_TOGGLES = ["Predict", "Hint"]

# The comparison's four panels, each named after its search.
COMPARED = ["This program's search (greedy best-first)", "Breadth-first search",
            "Dijkstra's algorithm", "A*"]


# The Keys window's tables, one for each window, named after its title.
KEYS_TABLES = ["Form1, the main window", "Search replay", "Compare searches"]


def replay_window_of(app_name, title="Search replay"):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.name != app_name:
            continue
        for j in range(app.childCount):
            window = app.getChildAtIndex(j)
            if window is not None and window.name == title:
                return window
    return None


def find_named(node, name, depth=0):
    if node is None or depth > 12:
        return None
    if node.name == name:
        return node
    for i in range(node.childCount):
        found = find_named(node.getChildAtIndex(i), name, depth + 1)
        if found is not None:
            return found
    return None


def check_compare(window_id):
    # Ctrl+K in the main window, after the search of check_replay.
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True, timeout=30)
    subprocess.run(["xdotool", "key", "ctrl+k"], check=True, timeout=30)
    compare = wait_for(lambda: replay_window_of("gridpath", "Compare searches"))
    if not check(compare is not None, "Ctrl+K opened no window Compare searches on the bus"):
        return
    check(compare.getRoleName() == "frame",
          f"the comparison window reads as a {compare.getRoleName()!r}, expected a frame")
    for name in COMPARED:
        check(wait_for(lambda: find_named(compare, f"{name} picture"), 5) is not None,
              f"the comparison has no picture named {name + ' picture'!r}")
        figures = find_named(compare, f"{name} figures")
        if not check(figures is not None and figures.getRoleName() == "text",
                     f"the comparison has no text named {name + ' figures'!r}"):
            continue
        text = figures.queryText()
        check(text.getText(0, text.characterCount).startswith(
            "At this step: 0 passes (points taken), 1 waiting."),
            f"the figures of {name} do not read step 0")
    # The rules' short line's button, pressed as a screen reader's user does, shows them whole in
    # a window of their own.
    button = find(compare, "push button", "Rules")
    if not check(button is not None, "the comparison has no push button Rules"):
        return
    button.queryAction().doAction(0)
    dialog = wait_for(lambda: replay_window_of("gridpath", "Shared rules"))
    if not check(dialog is not None, "Rules opened no window Shared rules on the bus"):
        return
    rules = find(dialog, "text", "Shared rules")
    if check(rules is not None, "the rules' window has no text Shared rules"):
        text = rules.queryText()
        check("the same eight directions in the same order" in
              text.getText(0, text.characterCount), "the shared rules do not read as text")


def find(node, role, name, depth=0):
    if node is None or depth > 12:
        return None
    if node.getRoleName() == role and node.name == name:
        return node
    for i in range(node.childCount):
        found = find(node.getChildAtIndex(i), role, name, depth + 1)
        if found is not None:
            return found
    return None


def check_replay(window_id):
    # Search from the button, then Ctrl+R.
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True, timeout=30)
    subprocess.run(["xdotool", "key", "Tab", "space"], check=True, timeout=30)
    subprocess.run(["xdotool", "key", "ctrl+r"], check=True, timeout=30)
    replay = wait_for(lambda: replay_window_of("gridpath"))
    if not check(replay is not None, "Ctrl+R opened no window Search replay on the bus"):
        return
    check(replay.getRoleName() == "frame",
          f"the replay window reads as a {replay.getRoleName()!r}, expected a frame")
    for role, name in REPLAY_CONTROLS:
        check(wait_for(lambda: find(replay, role, name), 5) is not None,
              f"the replay has no {role} named {name!r}")
    zoom = find(replay, "combo box", "1x")
    if zoom is not None:
        labels = [r.getTarget(0) for r in zoom.getRelationSet()
                  if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        check(labels and labels[0].name == "Zoom:", "the zoom box is not labelled Zoom:")
    explanation = find(replay, "text", "Explanation")
    if explanation is not None:
        text = explanation.queryText()
        check(text.getText(0, text.characterCount).startswith("Step 0 of"),
              "the explanation does not read the replay's step 0")
    # At step 0 the start waits alone and nothing is closed.
    for name, rows in (("OpenList", 1), ("ClosedList", 0)):
        node = find(replay, "table", name)
        if node is None:
            continue
        table = node.queryTable()
        check(table.nColumns == 4, f"{name} reads {table.nColumns} columns, expected 4")
        check(table.nRows == rows, f"{name} reads {table.nRows} rows, expected {rows}")
        check(table.getColumnDescription(0) == "Index",
              f"{name}'s first column reads {table.getColumnDescription(0)!r}")


def check_practice():
    # P in the replay, Right, then a click on a point the search never found: the search of
    # check_replay ran from (0, 0) to (0, 0), so that pass 1 takes the start, which is the end.
    replay = replay_window_of("gridpath")
    if replay is None:
        return
    for name in REPLAY_TOGGLES:
        node = find_named(replay, name)
        check(node is not None and node.getRoleName() == "check box",
              f"the replay has no check box named {name!r}"
              + (f" (it reads as a {node.getRoleName()!r})" if node is not None else ""))
    replay_id = subprocess.run(
        ["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Search replay$"],
        capture_output=True, text=True, timeout=30, check=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowraise", replay_id], check=True, timeout=30)
    subprocess.run(["xdotool", "windowfocus", "--sync", replay_id], check=True, timeout=30)
    subprocess.run(["xdotool", "key", "p", "Right"], check=True, timeout=30)
    explanation = find(replay, "text", "Explanation")
    if not check(explanation is not None, "the replay has no text Explanation"):
        return

    def says():
        text = explanation.queryText()
        return text.getText(0, text.characterCount)

    check(wait_for(lambda: says().startswith("Pass 1: which waiting point is taken next?"), 10),
          f"the question does not read as text: {says()!r}")
    picture = find_named(replay, "Picture at this step")
    if not check(picture is not None, "the replay has no picture named 'Picture at this step'"):
        return
    extents = picture.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(extents.x + 60), str(extents.y + 60), "click",
                    "1"], check=True, timeout=30)
    check(wait_for(lambda: "(60, 60) is not waiting: it is not found yet" in says(), 10),
          f"a wrong answer's reason does not read as text: {says()!r}")


def opened_by(window_id, key, title):
    """The window titled title on the bus once key is pressed in the main window; None, with a
    failure, if none shows."""
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True, timeout=30)
    subprocess.run(["xdotool", "key", key], check=True, timeout=30)
    window = wait_for(lambda: replay_window_of("gridpath", title))
    check(window is not None, f"{key} opened no window {title} on the bus")
    return window


def check_keys(window_id):
    # F1 in the main window opens the Keys window: a frame with a table of each window's keys.
    keys = opened_by(window_id, "F1", "Keys")
    if keys is None:
        return
    check(keys.getRoleName() == "frame",
          f"the Keys window reads as a {keys.getRoleName()!r}, expected a frame")
    for title in KEYS_TABLES:
        node = wait_for(lambda: find(keys, "table", f"Keys of {title}"), 5)
        if not check(node is not None, f"the Keys window has no table named 'Keys of {title}'"):
            continue
        table = node.queryTable()
        check(table.nColumns == 2, f"the keys of {title} read {table.nColumns} columns")
        check(table.getColumnDescription(0) == "Keys"
              and table.getColumnDescription(1) == "What they do",
              f"the keys of {title} read other columns than Keys and What they do")
        names = [table.getAccessibleAt(row, 0).name for row in range(table.nRows)]
        check("F1" in names, f"the keys of {title} read {names!r}, without F1")


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def main():
    if not accessibility_bus_starts():
        print("atspi_tree.py: the accessibility bus (at-spi2-core) did not start", file=sys.stderr)
        return 77
    program = subprocess.Popen([sys.argv[1]])
    try:
        window = wait_for(lambda: window_of("gridpath"))
        if not check(window is not None, "no application gridpath with a window Form1 on the bus"):
            return 1
        for path, role, name, description in EXPECTED:
            node = at(window, path)
            if not check(node is not None, f"nothing at {path}"):
                continue
            check(node.getRoleName() == role,
                  f"{path}: role {node.getRoleName()!r}, expected {role!r}")
            check(node.name == name, f"{path}: name {node.name!r}, expected {name!r}")
            if description.endswith("..."):
                matches = (node.description.startswith(description[:-3])
                           and len(node.description) > len(description))
            else:
                matches = node.description == description
            check(matches, f"{path}: description {node.description!r}, expected {description!r}")
        check(at(window, (0,)).childCount == 3, "the drawing field holds other than 3 controls")
        check(at(window, (0, 1, 0)).childCount == 3, "the combo box holds other than 3 items")

        combo_box, button, label = at(window, COMBO_BOX), at(window, BUTTON), at(window, LABEL)
        labels = [r.getTarget(0) for r in combo_box.getRelationSet()
                  if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        check(labels and labels[0].name == CAPTION, "the combo box is not labelled by the label")

        # The window opens with the focus in the combo box; Tab goes to the button and round.
        window_id = subprocess.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Form1$"],
            capture_output=True, text=True, timeout=30, check=True).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True, timeout=30)
        check(wait_for(lambda: focused(combo_box)), "the combo box does not have the focus at first")
        for expected, other, name in ((button, combo_box, "button"),
                                      (combo_box, button, "combo box")):
            subprocess.run(["xdotool", "key", "Tab"], check=True, timeout=30)
            check(wait_for(lambda: focused(expected) and not focused(other)),
                  f"Tab does not take the focus to the {name}")
        check(not focused(label), "the label takes the focus")
        check_replay(window_id)
        check_compare(window_id)
        check_practice()
        check_keys(window_id)
    finally:
        program.terminate()
        program.wait(timeout=30)
    for failure in failures:
        print("atspi_tree.py:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
