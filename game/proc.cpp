#include "game/proc.h"

#include <array>
#include <stdexcept>
#include <string>

#include "game/Anagrams.h"

namespace velmor {
namespace {

vcl::TControl& Control(const vcl::TForm& form, const char* name) {
  vcl::TControl* control = form.FindControl(name);
  if (!control) throw std::logic_error(std::string("the form has no control ") + name);
  return *control;
}

// Index of a non-empty entry, drawn uniformly among the non-empty ones, or -1
// when the list holds none. Only the extra file can supply empty entries, and
// dealing one would leave nothing to place, so such a draw is repeated.
int DrawEntry(const vcl::TStrings& list, Random& random) {
  const int count = list.Count();
  if (count == 0) return -1;
  int r = random.Below(count);
  if (list.Length(r) != 0) return r;
  bool any = false;
  for (int i = 0; i < count && !any; ++i) any = list.Length(i) != 0;
  if (!any) return -1;
  while (list.Length(r) == 0) r = random.Below(count);
  return r;
}

// a upper-cased by the ASCII rule equals b, which already is.
bool EqualsAfterAsciiUpperCase(std::string_view a, std::string_view b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (vcl::AsciiUpperCase(a[i]) != b[i]) return false;
  }
  return true;
}

}  // namespace

vcl::TControl& Tile(const vcl::TForm& form, int number) {
  return Control(form, ("speedbutton" + std::to_string(number)).c_str());
}

const vcl::TStrings& WordList(const vcl::TForm& form) {
  const auto* memo = dynamic_cast<const vcl::TMemo*>(&Control(form, "M1"));
  if (!memo) throw std::logic_error("M1 is not a memo");
  return memo->Lines;
}

size_t LettersDealt(const vcl::TForm& form) {
  size_t dealt = 0;
  for (int n = 1; n <= kTileCount; ++n) dealt += !Tile(form, n).Caption().empty();
  return dealt;
}

void NewGame(vcl::TForm& form, Random& random) {
  random.Randomize();
  for (int n = 1; n <= kTileCount; ++n) {
    vcl::TControl& tile = Tile(form, n);
    tile.SetEnabled(false);
    tile.SetCaption("");
    tile.Tag = 0;
  }

  const vcl::TStrings& list = WordList(form);
  const int r = DrawEntry(list, random);
  // Only the first sixteen characters are dealt, so only they are taken:
  // an entry may be as long as the whole list.
  const vcl::AnsiString word = r < 0 ? "" : vcl::AsciiUpperCase(list.View(r).substr(0, kTileCount));
  Control(form, "s1").SetCaption("");

  // Slot j holds the word's j-th letter and waits until it is dealt. The draw
  // is over all sixteen slots and repeated until it hits a waiting one.
  std::array<bool, kTileCount> waiting{};
  int letters = 0;
  for (size_t j = 0; j < word.size(); ++j, ++letters) waiting[j] = true;
  for (int n = 1; n <= letters; ++n) {
    int j;
    do {
      j = random.Below(kTileCount);
    } while (!waiting[j]);
    waiting[j] = false;
    vcl::TControl& tile = Tile(form, n);
    tile.SetCaption(word.substr(j, 1));
    tile.SetEnabled(true);
  }

  Control(form, "SpeedButton17").SetEnabled(false);
  Control(form, "Panel6").SetVisible(false);
}

bool IsSolved(const vcl::TForm& form) {
  const vcl::AnsiString& word = Control(form, "s1").Caption();
  // Only the press that uses the last letter can solve the game, so the list
  // is walked only then. The walk has no early exit.
  if (word.size() != LettersDealt(form)) return false;
  const vcl::AnsiString wanted = vcl::AsciiUpperCase(word);
  bool result = false;
  WordList(form).ForEach(0, [&](int, std::string_view entry) {
    if (entry.size() == wanted.size() && EqualsAfterAsciiUpperCase(entry, wanted)) result = true;
  });
  return result;
}

void ShowSolved(vcl::TForm& form) {
  Control(form, "Panel6").SetVisible(true);
}

void FindAnagrams(vcl::TForm& form, const vcl::AnsiString& letters) {
  // The result replaces Edit2's text whole, so a second press shows it once.
  Control(form, "Edit2").SetText(Anagrams(WordList(form), letters));
}

}  // namespace velmor
