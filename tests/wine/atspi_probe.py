#!/usr/bin/python3
"""The Linux program as a screen reader reads it, for a test that plays it
beside velmor.exe: starts a private desktop (Xvfb, a session bus, the AT-SPI
bus launcher), the program on it, and then answers on standard output the
commands it reads on standard input, one a line:

  (at start)     display :N            once the program is on the bus
  list           one line per object of the window's tree:
                 <role> TAB <states> TAB <x> <y> <w> <h> TAB <name> TAB <text>,
                 in screen pixels; the states are letters: s showing,
                 e enabled, f focused
  said           one line per announcement made since the last `said`: the
                 name each notification took
  press X Y      the press action of the smallest shown object with one
                 that holds the screen point: "pressed" or "none"

Each answer ends with a line "end". The desktop ends with standard input.

The program is VELMOR_PROGRAM of the environment, started in the working
directory.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "a11y"))
from session import Session, wait_for  # noqa: E402


def main():
    program = os.environ["VELMOR_PROGRAM"]
    # The answers alone on standard output: what the desktop's programs
    # write goes nowhere.
    out = os.fdopen(os.dup(1), "w")
    os.dup2(os.open(os.devnull, os.O_WRONLY), 1)
    with Session() as s:
        import pyatspi
        from gi.repository import GLib

        said = []

        # The name an announcement takes, as the bus's client learns it from
        # each change in turn: by the time the events are read, the object
        # itself may have taken the next one.
        def heard(event):
            try:
                if event.source.getRoleName() == "notification":
                    said.append(event.source.name)
            except Exception:
                pass

        pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-name")
        # Started once the listener is registered: the program asks at its
        # start which events anyone listens to.
        s.start([program], cwd=os.getcwd(), env=dict(s.env, QT_QPA_PLATFORM="xcb"),
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        desktop = pyatspi.Registry.getDesktop(0)

        def application():
            for app in desktop:
                if app is not None and app.name == "Velmor" and app.childCount:
                    return app
            return None

        frame = wait_for("the game on the bus", application)[0]

        def pump():
            context = GLib.MainContext.default()
            while context.iteration(False):
                pass

        def tree(root):
            out = []
            for child in root:
                if child is None:
                    continue
                out.append(child)
                out += tree(child)
            return out

        def line(o):
            state = o.getState()
            states = "".join(letter for letter, s in (
                ("s", pyatspi.STATE_SHOWING), ("e", pyatspi.STATE_ENABLED),
                ("f", pyatspi.STATE_FOCUSED)) if state.contains(s))
            e = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            try:
                text = o.queryText().getText(0, -1)
            except NotImplementedError:
                text = ""
            clean = lambda t: (t or "").replace("\t", " ").replace("\n", " ")
            return "%s\t%s\t%d %d %d %d\t%s\t%s" % (o.getRoleName(), states, e.x, e.y,
                                                  e.width, e.height, clean(o.name), clean(text))

        def press(x, y):
            best = None
            for o in tree(frame):
                try:
                    if not o.getState().contains(pyatspi.STATE_SHOWING):
                        continue
                    action = o.queryAction()
                except NotImplementedError:
                    continue
                names = [action.getName(i) for i in range(action.nActions)]
                e = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                if "Press" in names and e.x <= x < e.x + e.width and e.y <= y < e.y + e.height:
                    if best is None or e.width * e.height < best[0]:
                        best = (e.width * e.height, action, names.index("Press"))
            if best is None:
                return "none"
            best[1].doAction(best[2])
            return "pressed"

        def answer(words):
            if words == ["list"]:
                for o in tree(frame):
                    print(line(o), file=out)
            elif words == ["said"]:
                for name in said:
                    print(name.replace("\n", " "), file=out)
                said.clear()
            elif len(words) == 3 and words[0] == "press":
                print(press(int(words[1]), int(words[2])), file=out)
            print("end", file=out, flush=True)

        # The events are taken as they come, between the commands too: an
        # announcement is read while it is the notification's name.
        loop = GLib.MainLoop()
        commands = os.fdopen(sys.stdin.fileno(), "rb", buffering=0)
        pending = b""

        def command(_source, condition):
            nonlocal pending
            data = os.read(commands.fileno(), 4096) if condition & GLib.IO_IN else b""
            if not data:
                loop.quit()
                return False
            pending += data
            while b"\n" in pending:
                one, pending = pending.split(b"\n", 1)
                pump()
                answer(one.decode().split())
            return True

        GLib.io_add_watch(commands.fileno(), GLib.IO_IN | GLib.IO_HUP | GLib.IO_ERR, command)
        print("display", s.env["DISPLAY"], file=out, flush=True)
        loop.run()
        pyatspi.Registry.deregisterEventListener(heard,
                                                "object:property-change:accessible-name")


if __name__ == "__main__":
    main()
