// velmor.exe's window under Wine on an X server, against the Linux
// program's on the same server: the same size and the same see-through
// pixels (the window's shape, which Wine cuts from the colour key), the same
// frames; presses in the holes reach the window behind, the strip drags the
// window, and the pointer is the game's drawing over the board and the
// system's arrow over the strip.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "game/proc.h"
#include "tests/support/TestSupport.h"
#include "tests/wine/WineSession.h"
#include "vcl/Picture.h"

namespace velmor::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 321, kHeight = 204;  // the form's size in pixels
constexpr unsigned long kGreen = 0x00FF00;

// Where a pixel of the mask differs, as "x,y".
std::string FirstDifference(const ShapeMask& a, const ShapeMask& b, int* count) {
  std::string first;
  *count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.Kept(x, y) != b.Kept(x, y)) {
        if (!(*count)++) first = std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  return first;
}

// Writes pixels (0xRRGGBB) as a PPM picture, for a person to look at when a
// comparison fails.
void WritePicture(const std::string& path, const std::vector<uint32_t>& pixels, int width,
                  int height) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  for (uint32_t p : pixels) {
    const char rgb[] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8),
                        static_cast<char>(p)};
    out.write(rgb, 3);
  }
}

std::string Hex(uint32_t pixel) {
  char text[8];
  std::snprintf(text, sizeof text, "%06X", pixel & 0xFFFFFF);
  return text;
}

// The window's pixels that show text, whoever draws it: the rectangles of
// the tiles (whatever their deal) and of the other controls with a caption
// or a text, on the page shown at start.
std::vector<bool> TextAreas() {
  std::vector<bool> text(static_cast<size_t>(kWidth) * kHeight, false);
  const auto form = MakeForm();
  for (const auto& control : form->Components()) {
    using vcl::ControlKind;
    const ControlKind kind = control->Kind();
    bool tile = false;
    for (int n = 1; n <= kTileCount; ++n) tile = tile || control.get() == &Tile(*form, n);
    const bool texts = kind == ControlKind::Label || kind == ControlKind::StaticText ||
                       kind == ControlKind::Edit ||
                       ((kind == ControlKind::SpeedButton || kind == ControlKind::Panel) &&
                        !control->Caption().empty());
    if (!control->Showing() || !(tile || texts)) continue;
    int left = control->Bounds.left, top = control->Bounds.top;
    for (const vcl::TControl* p = control->Parent(); p && p->Kind() != ControlKind::Form;
         p = p->Parent()) {
      left += p->Bounds.left;
      top += p->Bounds.top;
    }
    for (int y = std::max(0, top); y < std::min(kHeight, top + control->Bounds.height); ++y) {
      for (int x = std::max(0, left); x < std::min(kWidth, left + control->Bounds.width); ++x) {
        text[static_cast<size_t>(y) * kWidth + x] = true;
      }
    }
  }
  return text;
}

class FrameUnderWine : public UnderWine {};

TEST_F(FrameUnderWine, TheWindowIsTheLinuxWindowPixelForPixel) {
  screen_->ShowBackdrop(kGreen);
  StartGame();
  ASSERT_FALSE(HasFatalFailure());
  auto linux_game = Session().StartNative(VELMOR_PROGRAM, folder_, {"QT_QPA_PLATFORM=xcb"});
  ASSERT_NE(linux_game, nullptr);
  std::optional<XWindowId> linux_window;
  for (int waited = 0; waited < 400 && !linux_window; ++waited) {
    linux_window = screen_->FindWindow(kTitle, "Velmor");
    std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(linux_window.has_value()) << "the Linux program showed no window";
  // Side by side, so that the screen shows each whole.
  x_->MoveWindow(*linux_window, 20, 20);
  x_->MoveWindow(window_, 400, 20);
  std::this_thread::sleep_for(500ms);

  const auto [width, height] = x_->Size(window_);
  EXPECT_EQ(width, kWidth);
  EXPECT_EQ(height, kHeight);
  ASSERT_EQ(x_->Size(*linux_window), std::make_pair(kWidth, kHeight));

  // The shape is cut once Wine has the window's pixels: wait for it.
  const ShapeMask want = screen_->Shape(*linux_window);
  ShapeMask got;
  int wrong = 0;
  std::string first;
  for (int waited = 0; waited < 100; ++waited) {
    got = screen_->Shape(window_);
    if (got.width == want.width && got.height == want.height &&
        (first = FirstDifference(got, want, &wrong), wrong == 0)) {
      break;
    }
    std::this_thread::sleep_for(50ms);
  }
  // What both must cut: a punched hole's centre, the title strip's corner.
  ASSERT_EQ(want.width, kWidth);
  EXPECT_FALSE(want.Kept(37, 16) || want.Kept(0, 0)) << "the Linux window is not cut";
  ASSERT_EQ(got.width, want.width);
  ASSERT_EQ(got.height, want.height);
  EXPECT_EQ(wrong, 0) << "pixels cut under Wine and kept on Linux or the other way round, the "
                         "first at "
                      << first;

  const auto [wl, wt] = Origin();
  const auto [ll, lt] = x_->Position(*linux_window);
  const auto wine = x_->Grab(wl, wt, kWidth, kHeight);
  const auto linux = x_->Grab(ll, lt, kWidth, kHeight);
  // Text is drawn by two font engines, each its own way, and the tiles carry
  // two deals: the rectangles of the controls that show text are left out.
  // Every other pixel left by the shape is the same: frames, bevels, fills,
  // the holes' outlines, the pictures.
  const auto text = TextAreas();
  int differ = 0;
  std::string first_pixel;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const size_t i = static_cast<size_t>(y) * kWidth + x;
      if (!want.Kept(x, y) || text[i] || wine[i] == linux[i]) continue;
      if (!differ++) {
        first_pixel = std::to_string(x) + "," + std::to_string(y) + ": " + Hex(wine[i]) +
                      " under Wine, " + Hex(linux[i]) + " on Linux";
      }
    }
  }
  EXPECT_EQ(differ, 0) << "pixels outside the text unlike the Linux window's, the first at "
                       << first_pixel;
  if (differ || wrong) {
    // Both windows, for a person to compare.
    const std::string dir = ::testing::TempDir();
    WritePicture(dir + "velmor-under-wine.ppm", wine, kWidth, kHeight);
    WritePicture(dir + "velmor-on-linux.ppm", linux, kWidth, kHeight);
    std::cerr << "The windows are in " << dir << "velmor-under-wine.ppm and " << dir
              << "velmor-on-linux.ppm\n";
  }
  x_->RequestClose(*linux_window);
  EXPECT_EQ(linux_game->WaitForExit(10s), 0);
}

TEST_F(FrameUnderWine, PressesInTheHolesReachTheWindowBehind) {
  screen_->ShowBackdrop(kGreen);
  StartGame();
  ASSERT_FALSE(HasFatalFailure());
  struct Point {
    const char* what;
    int x, y;
    bool through;
  };
  const Point points[] = {
      {"a punched hole's centre", 37, 16, true},
      {"the last hole", 37, 184, true},
      {"between frame and card", 25, 100, true},
      {"the title strip's rounded corner", 0, 0, true},
      {"the card", 307, 100, false},
      {"the frame's top", 150, 0, false},
  };
  for (const Point& p : points) {
    const int before = screen_->BackdropPresses();
    Click(p.x, p.y);
    int after = before;
    for (int waited = 0; waited < (p.through ? 60 : 6) && after == before; ++waited) {
      std::this_thread::sleep_for(50ms);
      after = screen_->BackdropPresses();
    }
    EXPECT_EQ(after - before, p.through ? 1 : 0) << p.what;
  }
  EXPECT_FALSE(game_->WaitForExit(0ms).has_value());
}

TEST_F(FrameUnderWine, TheStripDragsTheWindow) {
  StartGame();
  ASSERT_FALSE(HasFatalFailure());
  const auto [left, top] = Origin();
  x_->MoveMouse(left + 5, top + 100);
  std::this_thread::sleep_for(100ms);
  x_->Button(1, true);
  std::this_thread::sleep_for(100ms);
  for (int step = 1; step <= 5; ++step) {
    x_->MoveMouse(left + 5 + 12 * step, top + 100 + 6 * step);
    std::this_thread::sleep_for(100ms);
  }
  x_->Button(1, false);
  std::pair<int, int> now;
  for (int waited = 0; waited < 60; ++waited) {
    now = Origin();
    if (now == std::make_pair(left + 60, top + 30)) break;
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(now.first - left, 60);
  EXPECT_EQ(now.second - top, 30);

  // A press right of the strip is the card's: no move.
  const auto moved = Origin();
  x_->MoveMouse(moved.first + 23, moved.second + 100);
  x_->Button(1, true);
  x_->MoveMouse(moved.first + 63, moved.second + 120);
  std::this_thread::sleep_for(100ms);
  x_->Button(1, false);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(Origin(), moved);
}

TEST_F(FrameUnderWine, ThePointerIsTheDrawingOverTheBoardAndTheArrowOverTheStrip) {
  const auto drawing = vcl::TPicture::FromResource("cursor.xpm");
  ASSERT_TRUE(drawing.has_value());
  StartGame();
  ASSERT_FALSE(HasFatalFailure());
  struct Place {
    const char* what;
    int x, y;
    bool drawing;
  };
  const Place places[] = {
      {"the word's line", 150, 25, true},
      {"the strip", 5, 100, false},
      {"the card", 307, 100, true},
      {"the close-box square, beside the box", 16, 12, true},
      {"the strip's last column", 21, 0, false},
  };
  for (const Place& p : places) {
    MoveMouse(p.x, p.y);
    PointerImage seen;
    for (int waited = 0; waited < 60; ++waited) {
      seen = Session().Server().Pointer();
      if ((WrongPixels(seen, *drawing) == 0) == p.drawing) break;
      std::this_thread::sleep_for(50ms);
    }
    if (p.drawing) {
      EXPECT_EQ(WrongPixels(seen, *drawing), 0)
          << p.what << ": a pointer of " << seen.width << "x" << seen.height;
      EXPECT_EQ(seen.hot_x, drawing->HotX()) << p.what;
      EXPECT_EQ(seen.hot_y, drawing->HotY()) << p.what;
    } else {
      EXPECT_NE(WrongPixels(seen, *drawing), 0) << p.what << " shows the game's pointer";
    }
  }
}

}  // namespace
}  // namespace velmor::testing
