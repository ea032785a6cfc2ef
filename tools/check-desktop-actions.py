#!/usr/bin/python3
"""Starts each action of the game's desktop entry as a desktop's launcher
does (GLib reads the entry and runs the action's command), on the X display,
and checks that the window comes up as large as the action says, then ends
it.

Usage: check-desktop-actions.py ENTRY PROGRAM_DIR
PROGRAM_DIR holds the velmor to start (it goes first on PATH). Debian's own
Python, which has GLib's bindings (python3-gi); xwininfo and xprop from
x11-utils.
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio  # noqa: E402

# Each action and the scale it starts the game at.
SCALES = {"twice": 2, "thrice": 3}
# The window at 1x, in pixels.
WIDTH, HEIGHT = 321, 204


def fail(message):
    print(f"desktop actions: {message}")
    sys.exit(1)


def game_windows():
    """The game's mapped windows, by their X ids."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], check=True,
                          capture_output=True, text=True).stdout
    ids = re.findall(r'^\s+(0x[0-9a-f]+) "Тарвилона": \("velmor" "Velmor"\)', tree, re.M)
    return [w for w in ids if "IsViewable" in window_info(w)]


def window_info(window):
    return subprocess.run(["xwininfo", "-id", window], check=True,
                          capture_output=True, text=True).stdout


def wait_for(what, seconds=20):
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        found = what()
        if found:
            return found
        time.sleep(0.1)
    return None


def running(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def main(entry, program_dir):
    program_dir = os.path.abspath(program_dir)
    os.environ["PATH"] = program_dir + os.pathsep + os.environ["PATH"]
    program = os.path.realpath(os.path.join(program_dir, "velmor"))
    info = Gio.DesktopAppInfo.new_from_filename(entry)
    if info is None:
        fail(f"GLib cannot read {entry}")
    if sorted(info.list_actions()) != sorted(SCALES):
        fail(f"actions {info.list_actions()}, not {sorted(SCALES)}")
    if game_windows():
        fail("a game window is open already")
    # The game reads velmor.dic from where it starts: somewhere empty.
    os.chdir(tempfile.mkdtemp())
    for action, scale in SCALES.items():
        name = info.get_action_name(action)
        if not name:
            fail(f"{action} has no name")
        info.launch_action(action, None)
        windows = wait_for(game_windows)
        if not windows:
            fail(f"{action} ({name}) showed no window")
        window = windows[0]
        pid = int(subprocess.run(["xprop", "-id", window, "_NET_WM_PID"], check=True,
                                 capture_output=True, text=True).stdout.split("=")[1])
        if os.path.realpath(f"/proc/{pid}/exe") != program:
            fail(f"{action} started {os.path.realpath(f'/proc/{pid}/exe')}, not {program}")
        geometry = window_info(window)
        size = tuple(int(re.search(rf"{key}: (\d+)", geometry).group(1))
                     for key in ("Width", "Height"))
        os.kill(pid, signal.SIGTERM)
        if not wait_for(lambda: not running(pid)):
            fail(f"the game of {action} did not end")
        if size != (WIDTH * scale, HEIGHT * scale):
            fail(f"{action} ({name}): the window is {size[0]}x{size[1]}, "
                 f"not {WIDTH * scale}x{HEIGHT * scale}")
        print(f"{action} ({name}): {size[0]}x{size[1]}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
