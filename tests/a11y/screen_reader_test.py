#!/usr/bin/python3
"""Plays a whole game as a person who relies on Orca does, through AT-SPI
only, on a private desktop: Xvfb, a session bus, the AT-SPI bus launcher and
Orca itself, speaking into a speech server that only listens.

Usage: screen_reader_test.py PROGRAM
(With VELMOR_SPEECH_LOG=1 in the environment it prints all Orca said.)

Checks the window's and the controls' names and actions, that undealt tiles
and the decorations stay out of the way, the finder through its boxes, a won
game by press actions alone, that nothing under the success panel can be
pressed, the tab order by real keys, F2 saying the board again, and that the
word, the success, the page and the finder's answer reach the bus as the
events Orca speaks, and are spoken.
"""

import ctypes
import ctypes.util
import os
import re
import subprocess
import sys
import unittest
import warnings

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from session import Session, wait_for  # noqa: E402
from speech import SpeechLog  # noqa: E402

PROGRAM = None


def plain(ssml):
    """What the speech says, without the SSML marks Orca puts in."""
    return re.sub(r"\s+", " ", re.sub(r"<[^>]*>", "", ssml)).strip()


class Keyboard:
    """Real key presses through the XTEST extension."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                            ctypes.c_ulong]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError("cannot open the X display")

    def focus_window_at(self, x, y):
        """Puts the pointer there and gives the window under it the
        keyboard focus, as a window manager would on a click."""
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XSync(self.display, False)
        root, child = ctypes.c_ulong(), ctypes.c_ulong()
        i = ctypes.c_int()
        mask = ctypes.c_uint()
        self.x11.XQueryPointer(self.display, self.x11.XDefaultRootWindow(self.display),
                               ctypes.byref(root), ctypes.byref(child), ctypes.byref(i),
                               ctypes.byref(i), ctypes.byref(i), ctypes.byref(i),
                               ctypes.byref(mask))
        if not child.value:
            raise RuntimeError("no window at %d, %d" % (x, y))
        REVERT_TO_PARENT = 2
        self.x11.XSetInputFocus(self.display, child.value, REVERT_TO_PARENT, 0)
        self.x11.XSync(self.display, False)

    def press(self, *names):
        """Presses the keys (X keysym names) together, then lets them go."""
        codes = [self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(n.encode()))
                 for n in names]
        for code in codes:
            self.xtst.XTestFakeKeyEvent(self.display, code, True, 0)
        for code in reversed(codes):
            self.xtst.XTestFakeKeyEvent(self.display, code, False, 0)
        self.x11.XFlush(self.display)

    def close(self):
        self.x11.XCloseDisplay(self.display)


class ScreenReader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = Session().__enter__()
        try:
            cls._start()
        except BaseException:
            cls.session.close()
            raise

    @classmethod
    def _start(cls):
        s = cls.session
        cls.speech = SpeechLog(os.path.join(s.dir, "speech"))
        env = dict(s.env, SPEECHD_ADDRESS=cls.speech.address)
        s.start([sys.executable, os.path.join(HERE, "private_orca.py"), "-d", "braille",
                 "-d", "main-window", "-d", "splash-window"], env=env,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Orca says it is on once it listens.
        wait_for("Orca to start", lambda: cls.speech.said(), deadline=60)
        # An empty directory: the built-in words only.
        cls.game = s.start([PROGRAM], cwd=s.dir)
        import pyatspi
        from gi.repository import GLib
        cls.pyatspi = pyatspi
        cls.glib = GLib
        cls.events = []
        cls.listener = lambda event: cls.events.append(
            (event.type, cls._role(event.source), cls._name(event.source), event.detail1,
             event.any_data if isinstance(event.any_data, str) else None))
        pyatspi.Registry.registerEventListener(
            cls.listener, "object:state-changed:showing", "object:state-changed:focused",
            "object:property-change:accessible-name")
        desktop = pyatspi.Registry.getDesktop(0)

        def application():
            for app in desktop:
                if app is not None and app.name == "Velmor" and app.childCount:
                    return app
            return None

        cls.app = wait_for("the game on the bus", application)
        cls.frame = cls.app[0]
        cls.keys = Keyboard(s.env["DISPLAY"])

    @classmethod
    def tearDownClass(cls):
        try:
            cls.pyatspi.Registry.deregisterEventListener(
                cls.listener, "object:state-changed:showing", "object:state-changed:focused",
                "object:property-change:accessible-name")
            cls.keys.close()
        finally:
            cls.session.close()
            cls.speech.close()

    @staticmethod
    def _role(o):
        try:
            return o.getRoleName()
        except Exception:
            return None

    @staticmethod
    def _name(o):
        try:
            return o.name
        except Exception:
            return None

    # What the bus and Orca tell, while the events are let in.
    def pump(self):
        context = self.glib.MainContext.default()
        while context.iteration(False):
            pass

    def wait(self, what, condition):
        def check():
            self.pump()
            return condition()
        return wait_for(what, check)

    def spoken_since(self, mark):
        return [plain(s) for s in self.speech.said()[mark:]]

    def wait_spoken(self, mark, text):
        return self.wait("Orca to say " + repr(text),
                         lambda: any(text in s for s in self.spoken_since(mark)))

    def focused(self):
        """The name of what took the focus last."""
        names = [e[2] for e in self.events
                 if e[0] == "object:state-changed:focused" and e[3] == 1]
        return names[-1] if names else None

    # The tree.
    def all(self, root=None):
        root = root or self.frame
        out = []
        for child in root:
            if child is None:
                continue
            out.append(child)
            out += self.all(child)
        return out

    def showing(self, o):
        return o.getState().contains(self.pyatspi.STATE_SHOWING)

    def control(self, name, role="push button"):
        found = [o for o in self.all() if o.name == name and o.getRoleName() == role]
        self.assertEqual(len(found), 1, "%s among %s" % (name, [
            (o.getRoleName(), o.name) for o in self.all() if self.showing(o)]))
        return found[0]

    def press(self, o):
        action = o.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        self.assertIn("Press", names, o.name)
        action.doAction(names.index("Press"))

    def tiles(self):
        """The dealt tiles that can be pressed, as (letter, object)."""
        board = [o for o in self.all() if o.getRoleName() == "push button" and len(o.name) == 1]
        return [(o.name, o) for o in board if self.showing(o) and
                o.getState().contains(self.pyatspi.STATE_ENABLED)]

    def display(self):
        """The label showing the word so far: the one label on the board
        above the tiles."""
        board = self.control("Стереть последнюю букву").parent
        labels = [o for o in board if o.getRoleName() == "label"]
        self.assertEqual(len(labels), 1)
        return labels[0]

    def page_to(self, title):
        label = [o for o in self.all() if o.getRoleName() == "label" and o.name in (
            "Игровое меню", "Правила игры", "Решение анаграммы", "О программе")][0]
        for _ in range(8):
            if label.name == title:
                return
            self.press(self.control("Следующая страница" if title != "Игровое меню"
                                    else "Предыдущая страница"))
            self.pump()
        self.fail("no page " + title)

    # The tests run in this order, as one game.
    def test_1_names_and_what_stays_hidden(self):
        self.assertEqual(self.frame.getRoleName(), "frame")
        self.assertEqual(self.frame.name, "Тарвилона")
        for name in ("Закрыть", "Следующая страница", "Предыдущая страница",
                     "Стереть последнюю букву", "Новая игра", "Выход"):
            self.control(name)
        for o in self.all():
            if not self.showing(o):
                continue
            role = o.getRoleName()
            self.assertNotIn(role, ("filler", "image"), o.name)
            if role == "push button":
                self.assertTrue(o.name, "a nameless button shows")
                self.assertIn("Press", [o.queryAction().getName(i)
                                        for i in range(o.queryAction().nActions)], o.name)
        self.assertGreaterEqual(len(self.tiles()), 2)

    def test_2_the_finder_finds_the_dealt_word(self):
        letters = "".join(letter for letter, _ in self.tiles())
        self.page_to("Решение анаграммы")
        box = self.control("Буквы", "text")
        result = self.control("Слова", "text")
        for o, label in ((box, "Буквы:"), (result, "Слова:")):
            targets = [r.getTarget(i) for r in o.getRelationSet()
                       if r.getRelationType() == self.pyatspi.RELATION_LABELLED_BY
                       for i in range(r.getNTargets())]
            self.assertEqual([t.name for t in targets], [label])
        state = result.getState()
        self.assertTrue(state.contains(self.pyatspi.STATE_READ_ONLY))
        self.assertFalse(state.contains(self.pyatspi.STATE_EDITABLE))
        self.assertTrue(box.getState().contains(self.pyatspi.STATE_EDITABLE))
        box.queryEditableText().setTextContents(letters.lower())
        self.assertEqual(box.queryText().getText(0, -1), letters)
        mark = len(self.speech.said())
        self.press(self.control("Ввести"))
        text = self.wait("an answer", lambda: result.queryText().getText(0, -1))
        words = [w.strip() for w in text.split(";") if w.strip()]
        self.assertTrue(words, text)
        self.__class__.word = words[0]
        self.wait_spoken(mark, "Найдено слов: %d: %s" % (len(words), words[0]))

    def test_3_a_game_won_by_press_actions(self):
        self.page_to("Игровое меню")
        display = self.display()
        success = self.control("ПРАВИЛЬНО!!!", "panel")
        self.assertFalse(self.showing(success))
        so_far = ""
        for letter in self.word:
            mark = len(self.speech.said())
            events = len(self.events)
            tile = [o for name, o in self.tiles() if name == letter][0]
            self.press(tile)
            so_far += letter
            self.wait("the word on the display", lambda: display.name == so_far)
            said = "%s. Слово: %s" % (letter, so_far)
            # The notification shows, and Orca says it.
            self.wait("the notification", lambda: any(
                e[0] == "object:state-changed:showing" and e[1] == "notification" and
                e[3] == 1 and e[2].startswith(said) for e in self.events[events:]))
            self.wait_spoken(mark, said)
        self.wait("the success", lambda: self.showing(success))
        self.wait_spoken(0, "ПРАВИЛЬНО!!!")
        # Nothing under the panel can be pressed, by its action either.
        self.press(self.control("Стереть последнюю букву"))
        for _, tile in self.tiles():
            self.press(tile)
        self.pump()
        self.assertEqual(display.name, self.word)
        self.assertTrue(self.showing(success))

    def test_4_del_and_a_new_game(self):
        mark = len(self.speech.said())
        self.press(self.control("Новая игра"))
        self.wait_spoken(mark, "Новая игра. Буквы:")
        self.assertFalse(self.showing(self.control("ПРАВИЛЬНО!!!", "panel")))
        letter, tile = self.tiles()[0]
        self.press(tile)
        self.wait("the letter", lambda: self.display().name == letter)
        mark = len(self.speech.said())
        self.press(self.control("Стереть последнюю букву"))
        self.wait_spoken(mark, "Стёрто: %s. Слово пусто" % letter)

    def test_5_tab_goes_round_the_shown_controls(self):
        x, y, w, h = self.frame.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        self.keys.focus_window_at(x + w // 2, y + h // 2)
        expected = [o.name for _, o in self.tiles()] + [
            "Новая игра", "Выход", "Предыдущая страница", "Следующая страница", "Закрыть"]
        focused = []
        mark = len(self.speech.said())
        for _ in expected:
            count = len(focused)
            self.keys.press("Tab")

            def moved():
                now = [e for e in self.events if e[0] == "object:state-changed:focused" and
                       e[3] == 1]
                focused[:] = [e[2] for e in now]
                return len(focused) > count
            self.wait("the focus to move", moved)
        self.assertEqual(focused, expected)
        # Orca says where the focus went.
        self.wait_spoken(mark, "Закрыть")
        self.keys.press("Shift_L", "Tab")
        self.wait("the focus to go back", lambda: self.focused() == "Следующая страница")
        mark = len(self.speech.said())
        self.keys.press("Next")  # Page Down
        self.wait_spoken(mark, "Правила игры")
        self.keys.press("Prior")  # Page Up
        self.wait_spoken(mark, "Игровое меню")

    def test_6_space_presses_the_focused_tile(self):
        (letter, _), (second, _) = self.tiles()[:2]
        # From the pager's right arrow, round to the first tile.
        for expected in ("Закрыть", letter):
            self.keys.press("Tab")
            self.wait("the focus on " + expected, lambda: self.focused() == expected)
        mark = len(self.speech.said())
        events = len(self.events)
        self.keys.press("space")
        self.wait_spoken(mark, "%s. Слово: %s" % (letter, letter))
        # The focus goes on to the next tile, the used one being off.
        def moved_on():
            names = [e[2] for e in self.events[events:]
                     if e[0] == "object:state-changed:focused" and e[3] == 1]
            return names and names[-1] == second
        self.wait("the focus on the next tile", moved_on)
        # Orca says where the focus went too, not only the word: the player
        # knows what the next Space presses.
        self.wait("Orca to name the next tile",
                  lambda: any(s.split()[:1] == [second] for s in self.spoken_since(mark)))

    def test_7_f2_says_the_board_again(self):
        # One letter is on the display since Space pressed it, and the focus
        # is on a tile: F2 says the board without pressing anything.
        word = self.display().name
        rest = ", ".join(letter for letter, _ in self.tiles())
        board = "Слово: %s. Осталось: %s" % (word, rest)
        mark = len(self.speech.said())
        self.keys.press("F2")
        self.wait_spoken(mark, board)
        self.assertEqual(self.display().name, word)
        # On another page, the page is said after the board.
        self.keys.press("Next")  # Page Down
        self.wait_spoken(mark, "Правила игры")
        mark = len(self.speech.said())
        self.keys.press("F2")
        self.wait_spoken(mark, board + ". Правила игры. Цель игры")
        self.keys.press("Prior")  # Page Up

if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    # pyatspi's own calls of what libatspi has since renamed.
    warnings.simplefilter("ignore", DeprecationWarning)
    warnings.simplefilter("ignore", ImportWarning)
    if os.environ.get("VELMOR_SPEECH_LOG"):
        # Shows everything Orca said, for whoever wants to hear it.
        import atexit
        atexit.register(lambda: print("\n".join(plain(s) for s in ScreenReader.speech.said()),
                                      file=sys.stderr))
    unittest.main(verbosity=2, warnings="ignore")
