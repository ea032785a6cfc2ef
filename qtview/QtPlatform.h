#pragma once

#include <QCursor>
#include <QImage>
#include <functional>
#include <memory>
#include <optional>

#include "qtview/FormWindow.h"
#include "vcl/Application.h"

class QApplication;

namespace qtview {

// Runs the forms as Qt windows.
class QtPlatform : public vcl::Platform {
 public:
  explicit QtPlatform(QApplication& app);
  ~QtPlatform() override;

  void SetTitle(const vcl::AnsiString& title) override;
  bool Start(vcl::TForm& main_form) override;
  void ScreenCursorChanged(const vcl::TPicture* cursor) override;
  // The program's icon, for the taskbar. Given to the main form's window
  // once it is painted: the board does not wait for it.
  void SetIcon(const vcl::TPicture& icon);
  // Where the main form's window takes its first frame from (FormWindow).
  void SetFirstFrame(std::function<QImage()> first_frame) { first_frame_ = std::move(first_frame); }

  // The main form's window from Start until Run's loop ends.
  FormWindow* MainWindow() const { return window_.get(); }

 protected:
  void Loop(vcl::TForm& main_form) override;

 private:
  // Makes the pointer for a screen of this device pixel ratio, unless it
  // is made for it already, and gives it to the window.
  void MakePointer(qreal device_pixel_ratio);
  // Gives Qt the icon kept for the windows.
  void ApplyIcon();

  QApplication& app_;
  QCursor cursor_;
  qreal cursor_ratio_ = 0;  // the ratio cursor_ was made for
  std::unique_ptr<FormWindow> window_;
  std::optional<vcl::TPicture> icon_;  // until the window is painted
  std::function<QImage()> first_frame_;
  bool painted_ = false;
};

// The pointer for a screen of this device pixel ratio; nullptr: the arrow.
QCursor ToQCursor(const vcl::TPicture* picture, qreal device_pixel_ratio);
// The device pixel ratio of the screen a window opens on.
qreal ScreenPixelRatio();

}  // namespace qtview
