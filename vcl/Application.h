#pragma once

#include <map>
#include <memory>
#include <vector>

#include "vcl/AnsiString.h"
#include "vcl/Form.h"
#include "vcl/Picture.h"

namespace vcl {

// What runs the windows: implemented by each front-end.
class Platform {
 public:
  virtual ~Platform() = default;
  virtual void SetTitle(const AnsiString& title) = 0;
  // Shows the main form and returns at once, for a host that owns the event
  // loop (a browser calls the game, never the other way round): the host's
  // loop then brings the form its events. False when the form could not be
  // shown.
  virtual bool Start(TForm& main_form) = 0;
  // Shows the main form and handles events until it has closed: Start, then
  // the platform's own loop.
  void Run(TForm& main_form) {
    if (Start(main_form)) Loop(main_form);
  }
  // The screen-wide pointer changed (nullptr: the system's arrow).
  virtual void ScreenCursorChanged(const TPicture* cursor) = 0;

 protected:
  // The platform's loop: handles events until the main form Start showed
  // has closed.
  virtual void Loop(TForm& main_form) = 0;
};

// The pointer table: pictures by number, one of them in use.
class TScreen {
 public:
  static constexpr int crDefault = 0;
  std::map<int, TPicture> Cursors;
  int Cursor() const { return cursor_; }
  void SetCursor(int index);
  // The picture in use, or nullptr for the system's arrow.
  const TPicture* CursorPicture() const;
  void SetPlatform(Platform* platform) { platform_ = platform; }

 private:
  int cursor_ = crDefault;
  Platform* platform_ = nullptr;
};

class TApplication {
 public:
  // Attaches the platform, which learns the title and the screen's pointer
  // if they were set before it (a form may be made before the platform is
  // ready).
  void Initialize(Platform& platform);
  void SetTitle(AnsiString title);
  const AnsiString& Title() const { return title_; }

  // Makes a form of type T, points `global` at it before its description is
  // read, then reads the description and runs OnCreate. The first form made
  // is the main form.
  template <class T>
  void CreateForm(T*& global) {
    auto form = std::make_unique<T>();
    global = form.get();
    forms_.push_back(std::move(form));
    forms_.back()->CreateFromDescription(T::Description());
  }

  TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

  // Shows the main form and returns, for a host that owns the event loop;
  // false when there is nothing to show or it could not be shown.
  bool Start();
  // Runs until the main form has closed.
  void Run();

 private:
  Platform* platform_ = nullptr;
  AnsiString title_;
  std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication* Application;
extern TScreen* Screen;

}  // namespace vcl
