/*
 * Keeps the title and the pointer even without a platform and forwards them once Initialize
 * attaches one, which must come before Start or Run for these to show anything.
 */
#include "vcl/Application.h"

namespace vcl {

namespace {
TApplication application;
TScreen screen;
}  // namespace

TApplication* Application = &application;
TScreen* Screen = &screen;

void TScreen::SetCursor(int index) {
  cursor_ = index;
  if (platform_) platform_->ScreenCursorChanged(CursorPicture());
}

const TPicture* TScreen::CursorPicture() const {
  const auto it = Cursors.find(cursor_);
  // A number missing from the table and an empty picture both mean the system's arrow.
  return it == Cursors.end() || it->second.Empty() ? nullptr : &it->second;
}

void TApplication::Initialize(Platform& platform) {
  platform_ = &platform;
  Screen->SetPlatform(&platform);
  // What was set before there was a platform (the form made meanwhile).
  if (!title_.empty()) platform.SetTitle(title_);
  if (Screen->CursorPicture()) platform.ScreenCursorChanged(Screen->CursorPicture());
}

void TApplication::SetTitle(AnsiString title) {
  title_ = std::move(title);
  if (platform_) platform_->SetTitle(title_);
}

bool TApplication::Start() {
  // A form already closed counts as nothing to show.
  return platform_ && MainForm() && !MainForm()->Closed() && platform_->Start(*MainForm());
}

void TApplication::Run() {
  if (platform_ && MainForm() && !MainForm()->Closed()) platform_->Run(*MainForm());
}

}  // namespace vcl
