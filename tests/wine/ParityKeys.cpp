#include "tests/wine/ParityKeys.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <iterator>
#include <thread>
#include <vector>

#include "tests/wine/WordsOfTheDeal.h"

namespace velmor::testing {
namespace {

::Display* D(void* p) {
  return static_cast<::Display*>(p);
}

// The Russian keyboard's letters, row by row, and the US keys under them.
constexpr const char* kRussian[] = {"Й", "Ц", "У", "К", "Е", "Н", "Г", "Ш", "Щ", "З", "Х",
                                    "Ъ", "Ф", "Ы", "В", "А", "П", "Р", "О", "Л", "Д", "Ж",
                                    "Э", "Я", "Ч", "С", "М", "И", "Т", "Ь", "Б", "Ю", "Ё"};
constexpr const char* kLatin[] = {
    "q",     "w",      "e",    "r",         "t",           "y",
    "u",     "i",      "o",    "p",         "bracketleft", "bracketright",
    "a",     "s",      "d",    "f",         "g",           "h",
    "j",     "k",      "l",    "semicolon", "apostrophe",  "z",
    "x",     "c",      "v",    "b",         "n",           "m",
    "comma", "period", "grave"};
static_assert(std::size(kRussian) == std::size(kLatin));

// The code point of one UTF-8 character of two bytes (Cyrillic).
unsigned long CodePoint(const std::string& c) {
  if (c.size() != 2) return 0;
  return (static_cast<unsigned long>(static_cast<unsigned char>(c[0]) & 0x1F) << 6) |
         (static_cast<unsigned char>(c[1]) & 0x3F);
}

}  // namespace

std::string LatinKeyOf(const std::string& letter) {
  unsigned long code = CodePoint(letter);
  // Small letters to capitals: а-я are 0x430-0x44F, ё is 0x451.
  if (code >= 0x430 && code <= 0x44F) code -= 0x20;
  if (code == 0x451) code = 0x401;
  for (size_t i = 0; i < std::size(kRussian); ++i) {
    if (CodePoint(kRussian[i]) == code) return kLatin[i];
  }
  return {};
}

Keyboard::Keyboard(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

Keyboard::~Keyboard() {
  if (display_) XCloseDisplay(D(display_));
}

void Keyboard::Focus(XWindowId window) const {
  XSetInputFocus(D(display_), window, RevertToParent, CurrentTime);
  XSync(D(display_), False);
}

void Keyboard::Press(const std::string& key, bool shift, bool control) const {
  const auto code = [this](KeySym sym) { return XKeysymToKeycode(D(display_), sym); };
  const KeyCode k = code(XStringToKeysym(key.c_str()));
  if (!k) return;
  if (control) XTestFakeKeyEvent(D(display_), code(XK_Control_L), True, CurrentTime);
  if (shift) XTestFakeKeyEvent(D(display_), code(XK_Shift_L), True, CurrentTime);
  XTestFakeKeyEvent(D(display_), k, True, CurrentTime);
  XTestFakeKeyEvent(D(display_), k, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(D(display_), code(XK_Shift_L), False, CurrentTime);
  if (control) XTestFakeKeyEvent(D(display_), code(XK_Control_L), False, CurrentTime);
  XFlush(D(display_));
}

void Keyboard::Cyrillic(const std::string& letter) const {
  // The key where the letter sits on a Russian keyboard is given, for the
  // time of the press, the symbols a Russian layout gives it: X's Cyrillic
  // set (not the Unicode symbols), the small letters from 0x6C0 in the order
  // of KOI8-R, the capitals 0x20 further, Ё apart. The capital with and
  // without Shift, so that no modifier is needed.
  const unsigned long code = CodePoint(letter);
  const std::string latin = LatinKeyOf(letter);
  const KeyCode key = XKeysymToKeycode(D(display_), XStringToKeysym(latin.c_str()));
  static const std::vector<std::string> order = Characters("юабцдефгхийклмнопярстужвьызшэщчъ");
  KeySym capital = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const unsigned long small = CodePoint(order[i]);
    if (code == small || code == small - 0x20) capital = 0x6E0 + i;
  }
  if (code == 0x451 || code == 0x401) capital = 0x6B3;
  if (!capital || !key) return;
  int per = 0;
  KeySym* old = XGetKeyboardMapping(D(display_), key, 1, &per);
  if (!old) return;
  std::vector<KeySym> russian(static_cast<size_t>(per), NoSymbol);
  russian[0] = capital;
  if (per > 1) russian[1] = capital;
  XChangeKeyboardMapping(D(display_), key, per, russian.data(), 1);
  XSync(D(display_), False);
  // The programs take the new map when they hear of it, before the key.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  XTestFakeKeyEvent(D(display_), key, True, CurrentTime);
  XTestFakeKeyEvent(D(display_), key, False, CurrentTime);
  XSync(D(display_), False);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  XChangeKeyboardMapping(D(display_), key, per, old, 1);
  XFree(old);
  XSync(D(display_), False);
}

}  // namespace velmor::testing
