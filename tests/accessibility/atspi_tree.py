"""Walks the running program's accessible tree through AT-SPI, as a screen reader does,
checks the names and roles of its controls, and operates the picture-drawn ones through
their Press actions: the alignment, the area navigation and the player's Play and Stop,
whose effect is read back from the screen (xwd), not from the program.

atspi_tree.py PID VERSION   (the program runs with the credits script "THE END", centred)
"""
import functools
import re
import struct
import subprocess
import sys
import time

import pyatspi

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)
    return condition


def wait_for(condition, seconds=10.0):
    end = time.monotonic() + seconds
    while True:
        try:
            value = condition()
        except Exception:  # the tree changes while it is read
            value = None
        if value:
            return value
        if time.monotonic() > end:
            return None
        time.sleep(0.05)


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def find(root, name, role=None):
    for node in walk(root):
        if node.name == name and (role is None or node.getRoleName() == role):
            return node
    return None


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            return action.doAction(i)
    raise AssertionError(f"{node.name} has no Press action")


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def screen_region(node):
    """The pixels of the screen under the control, from xwd, as (r, g, b) tuples."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    dump = subprocess.run(["xwd", "-root", "-silent"], check=True, capture_output=True).stdout
    fields = struct.unpack(">25I", dump[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks, colours = fields[14:17], fields[19]
    assert bits_per_pixel in (24, 32), f"xwd gave {bits_per_pixel} bits per pixel"
    size = bits_per_pixel // 8
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    data = dump[header_size + colours * 12:]
    order = "little" if byte_order == 0 else "big"
    pixels = []
    for y in range(max(box.y, 0), min(box.y + box.height, height)):
        row = data[y * bytes_per_line: (y + 1) * bytes_per_line]
        for x in range(max(box.x, 0), min(box.x + box.width, width)):
            value = int.from_bytes(row[x * size: x * size + size], order)
            pixels.append(tuple((value & m) >> s for m, s in zip(masks, shifts)))
    return pixels


def lit(node):
    return sum(1 for p in screen_region(node) if p != (0, 0, 0))


def main(pid, version):
    def application():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid and app.childCount > 0:
                return app
        return None

    app = wait_for(application, 30)
    if not check(app is not None, "the program's accessible application on the AT-SPI bus"):
        return
    editor = wait_for(lambda: find(app, "Set-Up", "frame"))
    if not check(editor is not None, "the editor, a window (frame) named Set-Up, in the tree"):
        return

    # Every control of the editor, by the words a sighted user reads off it.
    for name, role in [("Area text", "text"), ("Align left", "radio button"),
                       ("Centre", "radio button"), ("Align right", "radio button"),
                       ("Fonts", "push button"), ("Area navigation", "panel"),
                       ("Play", "push button"), ("Settings", "push button")]:
        node = find(editor, name, role)
        if check(node is not None, f"editor: {role} '{name}'") and role != "panel" and role != "text":
            check("Press" in actions(node), f"editor: '{name}' can be pressed")
    check(find(editor, "Fonts").description != "", "the Fonts picture says what it sets")
    strip = find(editor, "Area navigation", "panel")
    if strip is not None:
        parts = [(c.name, c.getRoleName(), "Press" in actions(c)) for c in strip]
        check(parts == [(n, "push button", True) for n in
                        ["First area", "Previous area", "Next area", "Last area"]],
              f"the navigation strip's four buttons: {parts}")

    # The alignment buttons: one is chosen (the script's centre), and a Press chooses another.
    align = {n: find(editor, n, "radio button") for n in ["Align left", "Centre", "Align right"]}
    check([checked(align[n]) for n in align] == [False, True, False],
          "the script's area is centred, and only Centre is checked")
    press(align["Align left"])
    check(wait_for(lambda: checked(align["Align left"]) and not checked(align["Centre"])),
          "pressing Align left checks it and unchecks Centre")

    # The navigation strip through its parts: Next shows area 2, Previous area 1 again (the
    # text box's kept document of it), First area 1 again; the area text reads each one's.
    area_text = find(editor, "Area text", "text")

    def shown_text():
        text = area_text.queryText()
        return text.getText(0, text.characterCount)

    check(wait_for(lambda: shown_text() == "THE END"), "the area text reads area 1's text")
    press(find(strip, "Next area"))
    check(wait_for(lambda: find(editor, "Script Area 2", "label")), "Next area shows area 2")
    check(wait_for(lambda: shown_text() == ""), "after Next the area text reads area 2's, empty")
    press(find(strip, "Previous area"))
    check(wait_for(lambda: find(editor, "Script Area 1", "label")), "Previous area shows area 1")
    check(wait_for(lambda: shown_text() == "THE END"),
          f"after Previous the area text reads area 1's again: {shown_text()!r}")
    press(find(strip, "Next area"))
    check(wait_for(lambda: find(editor, "Script Area 2", "label")), "Next area shows area 2")
    press(find(strip, "First area"))
    check(wait_for(lambda: find(editor, "Script Area 1", "label")), "First area shows area 1")
    # The text box lays its areas out in a view of its own that is never shown: no second
    # text anywhere in the program's tree.
    texts = [n.name for n in walk(app) if n.getRoleName() == "text"]
    check(texts == ["Area text"], f"one text in the program, the area text: {texts}")

    # The about window, the settings and the help, opened and closed through AT-SPI.
    press(find(editor, "About", "push button"))
    ok = wait_for(lambda: find(app, "OK", "push button"))
    if check(ok is not None, "the about window's OK button"):
        check(find(app, f"Rollvane, version {version}") is not None, "the about emblem names the version")
        press(ok)
        check(wait_for(lambda: find(app, "OK", "push button") is None), "OK closes the about window")

    press(find(editor, "Settings", "push button"))
    settings = wait_for(lambda: find(app, "Settings", "frame"))
    if check(settings is not None, "the settings window"):
        check(find(settings, "Set Scroll Speed", "scroll bar") is not None, "the speed bar is named")
        speed = [n.name for n in walk(settings) if re.fullmatch(r"Speed -?[0-9]+", n.name or "")]
        check(len(speed) == 1, f"the speed display reads its number: {speed}")
        sounds = find(settings, "Sounds", "push button")
        check(sounds is not None and "Press" in actions(sounds) and sounds.description != "",
              "the Sounds picture is a button with a description")
        press(find(settings, "Cancel", "push button"))
        check(wait_for(lambda: find(app, "Settings", "frame") is None), "Cancel closes the settings")

    press(find(editor, "Help", "push button"))
    topics = ["Introduction", "Concept", "Set-Up", "Settings", "Playing"]
    links = wait_for(lambda: [find(app, t, "link") for t in topics] if find(app, "Playing", "link") else None)
    if check(links is not None and all(links), "the help index's five topics are links"):
        press(links[topics.index("Set-Up")])
        picture = wait_for(lambda: find(app, "The Set-Up window", "image"))
        check(picture is not None and picture.description != "", "the Set-Up topic's picture is named")
        check(find(app, "Help (Set-Up)", "text") is not None, "the topic's text is named by its caption")
        press(wait_for(lambda: find(app, "Back", "push button")))
        press(wait_for(lambda: find(app, "Exit Help", "push button")))
        check(wait_for(lambda: find(app, "Exit Help", "push button") is None), "Exit Help leaves the help")

    # Play in the editor opens the player; its picture buttons are named children.
    press(find(editor, "Play", "push button"))
    bar = wait_for(lambda: find(app, "Player buttons", "panel"))
    if not check(bar is not None, "the player's button bar 'Player buttons'"):
        return
    names = ["Play", "Stop", "Pause", "Restart", "Goto End", "Go Back 1 area", "Go Forward 1 area"]
    buttons = wait_for(lambda: [c for c in bar] if bar.childCount == 7 else None)
    check(buttons is not None and [c.name for c in buttons] == names,
          f"the seven player buttons in order: {[c.name for c in bar]}")
    for button in buttons or []:
        check(button.getRoleName() == "push button" and "Press" in actions(button)
              and button.description != "", f"player button '{button.name}' with a Press and a description")
    for name in ["Stage", "Screen"]:
        node = find(app, name)
        check(node is not None and node.description != "", f"the player's '{name}' with a description")

    screen = find(app, "Screen")
    check(wait_for(lambda: screen.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width > 100),
          "the player's screen is on the display")
    check(wait_for(lambda: lit(screen) == 0, 5), "the screen is black before Play: the roll starts below it")
    press(buttons[names.index("Play")])
    check(wait_for(lambda: lit(screen) > 50), "after Play through AT-SPI the credits roll into the screen")
    before = screen_region(screen)
    check(wait_for(lambda: screen_region(screen) != before), "the roll goes on moving")
    press(buttons[names.index("Stop")])
    check(wait_for(lambda: lit(screen) == 0), "after Stop the roll is back below the screen")


if __name__ == "__main__":
    print = functools.partial(print, flush=True)
    main(int(sys.argv[1]), sys.argv[2])
    if failures:
        print(f"{len(failures)} failed")
        sys.exit(1)
    print("accessible tree ok")
