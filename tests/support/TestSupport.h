#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Main.h"
#include "vcl/AnsiString.h"

namespace velmor::testing {

// Windows-1251 bytes from UTF-8 source text, so tests can spell Russian.
vcl::AnsiString W(std::string_view utf8);

// A fresh empty directory, made the working directory for the object's life.
class TempWorkingDirectory {
 public:
  TempWorkingDirectory();
  ~TempWorkingDirectory();
  TempWorkingDirectory(const TempWorkingDirectory&) = delete;
  TempWorkingDirectory& operator=(const TempWorkingDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes `bytes` to a file of that name in the directory.
  void Write(const std::string& name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// The real main form, created from its description in an empty working
// directory, with a generator whose clock returns `seed` plus the number of
// times it was read (so each new game is another, but repeatable, deal).
std::unique_ptr<TForm1> MakeForm(uint32_t seed = 1);
// The same, reading whatever extra file the current directory holds.
std::unique_ptr<TForm1> MakeFormHere(uint32_t seed = 1);

// Replaces the form's word list.
void SetWordList(TForm1& form, const std::vector<vcl::AnsiString>& entries);

// The real main form with `entries` as its list and the first of them
// dealt, always onto the same tiles (КОЛОС: О К С О Л onto tiles 1 to 5).
std::unique_ptr<TForm1> MakeDealtForm(const std::vector<vcl::AnsiString>& entries);

// Checks every board invariant between two events; returns a description of
// the first one broken, or "" when all hold.
std::string BoardProblem(const TForm1& form);

// The dealt letters, tile 1 first.
vcl::AnsiString DealtLetters(const TForm1& form);

// Presses the first enabled tile carrying `letter`; false when there is none.
bool PressLetter(TForm1& form, char letter);

// Wraps the control's OnClick so that the counter returned counts the
// clicks that reach it.
std::shared_ptr<int> CountClicks(vcl::TControl& control);

}  // namespace velmor::testing
