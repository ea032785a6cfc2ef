/*
 * Builds forms for tests under fixed conditions and inspects or drives their boards. A form is
 * made in a chosen working directory with a counting number source, so the extra word file and the
 * deal do not vary by accident. The board helpers then go through the tiles from 1 to kTileCount,
 * and a tile's Tag links it to its place in the composed word, 0 meaning unused.
 */
#include "tests/support/TestSupport.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <fstream>
#include <random>
#include <stdexcept>

#include "game/proc.h"
#include "vcl/Cp1251.h"

namespace velmor::testing {

vcl::AnsiString W(std::string_view utf8) {
  return vcl::cp1251::FromUtf8(utf8);
}

TempWorkingDirectory::TempWorkingDirectory() : previous_(std::filesystem::current_path()) {
#ifndef _WIN32
  std::string pattern = (std::filesystem::temp_directory_path() / "velmor-test-XXXXXX").string();
  // mkdtemp replaces the X's in the buffer itself, so `pattern` holds the real name only after
  // this call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
#else
  // No mkdtemp: a random name, until one is new (create_directory is
  // false for a directory that exists).
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0;; ++attempt) {
    if (attempt == 100) throw std::runtime_error("no new temporary directory");
    path_ = std::filesystem::temp_directory_path() /
            ("velmor-test-" + std::to_string(random() % 1000000000));
    if (std::filesystem::create_directory(path_)) break;
  }
#endif
  // The working directory belongs to the whole process, so relative paths everywhere follow it
  // until the destructor runs.
  std::filesystem::current_path(path_);
}

TempWorkingDirectory::~TempWorkingDirectory() {
  std::error_code ignored;
  // Goes back before removing, as Windows will not delete a current directory. The error codes
  // keep a failure from throwing out of a destructor.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempWorkingDirectory::Write(const std::string& name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::unique_ptr<TForm1> MakeForm(uint32_t seed) {
  TempWorkingDirectory empty;
  return MakeFormHere(seed);
}

std::unique_ptr<TForm1> MakeFormHere(uint32_t seed) {
  // The counter is shared so that copies of the lambda go on with one sequence: seed, seed + 1,
  // seed + 2.
  auto reads = std::make_shared<uint32_t>(0);
  auto form = std::make_unique<TForm1>(Random([seed, reads] { return seed + (*reads)++; }));
  form->CreateFromDescription(TForm1::Description());
  return form;
}

void SetWordList(TForm1& form, const std::vector<vcl::AnsiString>& entries) {
  form.M1->Lines.Clear();
  for (const auto& e : entries) form.M1->Lines.Add(e);
}

std::unique_ptr<TForm1> MakeDealtForm(const std::vector<vcl::AnsiString>& entries) {
  auto form = MakeForm();
  SetWordList(*form, entries);
  // A constant source makes the deal repeatable for a given word list.
  Random random([] { return 3u; });
  NewGame(*form, random);
  return form;
}

std::string BoardProblem(const TForm1& form) {
  const vcl::AnsiString& word = form.s1->Caption();
  size_t dealt = 0;
  bool blank_seen = false;
  // Indexed by Tag, which counts from 1, so slot 0 stays unused; for the word's second letter,
  // tile_at[2] holds the tile's number.
  std::vector<int> tile_at(word.size() + 1, 0);
  for (int n = 1; n <= kTileCount; ++n) {
    const vcl::TControl& tile = Tile(form, n);
    const std::string at = "tile " + std::to_string(n) + ": ";
    if (tile.Caption().size() > 1) return at + "more than one character";
    if (tile.Caption().empty()) {
      blank_seen = true;
      if (tile.Enabled() || tile.Tag != 0) return at + "blank but enabled or tagged";
      continue;
    }
    if (blank_seen) return at + "a letter after a blank tile";
    ++dealt;
    if (tile.Tag < 0 || tile.Tag > static_cast<int>(word.size())) return at + "tag out of range";
    if (tile.Enabled() != (tile.Tag == 0)) return at + "enabled does not match tag 0";
    if (tile.Tag > 0) {
      if (tile_at[tile.Tag] != 0) return at + "a second tile with the same tag";
      tile_at[tile.Tag] = n;
      if (word[tile.Tag - 1] != tile.Caption()[0]) return at + "letter differs from its place";
    }
  }
  if (word.size() > dealt) return "composed word longer than the deal";
  // Tags are already known to be in range and unique, so a gap here means a letter of the word
  // that no tile accounts for.
  for (size_t k = 1; k <= word.size(); ++k) {
    if (tile_at[k] == 0) return "no tile for position " + std::to_string(k);
  }
  if (form.SpeedButton17->Enabled() != !word.empty()) return "Del enabled does not match the word";
  return "";
}

vcl::AnsiString DealtLetters(const TForm1& form) {
  vcl::AnsiString letters;
  for (int n = 1; n <= kTileCount; ++n) letters += Tile(form, n).Caption();
  return letters;
}

bool PressLetter(TForm1& form, char letter) {
  for (int n = 1; n <= kTileCount; ++n) {
    vcl::TControl& tile = Tile(form, n);
    // Used tiles are disabled, so pressing a repeated letter again takes its next free tile; false
    // means none is left.
    if (tile.Enabled() && tile.Caption() == std::string(1, letter)) {
      tile.OnClick(&tile);
      return true;
    }
  }
  return false;
}

std::shared_ptr<int> CountClicks(vcl::TControl& control) {
  auto clicks = std::make_shared<int>(0);
  // The old handler is captured before the assignment replaces it, so clicks are counted and still
  // do their work.
  control.OnClick = [clicks, handler = control.OnClick](vcl::TObject* sender) {
    ++*clicks;
    if (handler) handler(sender);
  };
  return clicks;
}

}  // namespace velmor::testing
