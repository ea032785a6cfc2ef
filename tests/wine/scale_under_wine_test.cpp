// velmor.exe's window under Wine on a screen of more than 96 dpi (the
// prefix's LogPixels), against the Linux program's at the same scale
// (QT_SCALE_FACTOR) on the same X server: the window is its 1x self scaled,
// not stretched by the system: the same size and the same see-through
// pixels; the pointer is the drawing made for that scale; the strip drags
// and the holes let presses through where the scaled window has them. And a
// window told that it went to a monitor of another resolution
// (WM_DPICHANGED) takes the size it is given and is drawn anew at the new
// scale.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/wine/WineSession.h"
#include "vcl/Picture.h"

namespace velmor::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 321, kHeight = 204;  // the form's size in window pixels
constexpr unsigned long kGreen = 0x00FF00;

struct Scale {
  int dpi;
  const char* qt_factor;  // QT_SCALE_FACTOR for the Linux program
  double factor;
};

// A window-pixel place at `scale`, at the middle of its device pixels (a
// device pixel's window pixel is its place divided by the scale, rounded
// down).
int Device(double window_pixel, double scale) {
  return static_cast<int>(window_pixel * scale + scale / 2);
}

int CountDifferences(const ShapeMask& a, const ShapeMask& b, std::string* first) {
  int count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.Kept(x, y) != b.Kept(x, y) && !count++) {
        *first = std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  return count;
}

// One image of a Windows cursor file, as the X server shows a pointer:
// premultiplied 0xAARRGGBB, top row first.
std::optional<PointerImage> CursorImage(const std::string& path, int size) {
  std::ifstream in(path, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto u16 = [&](size_t at) {
    return static_cast<unsigned>(static_cast<uint8_t>(file[at]) | static_cast<uint8_t>(file[at + 1])
                                                                      << 8);
  };
  const auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  if (file.size() < 6) return std::nullopt;
  for (unsigned i = 0; i < u16(4); ++i) {
    const size_t entry = 6 + 16 * size_t{i};
    if (entry + 16 > file.size() || static_cast<uint8_t>(file[entry]) != size) continue;
    PointerImage image;
    image.width = image.height = size;
    image.hot_x = static_cast<int>(u16(entry + 4));
    image.hot_y = static_cast<int>(u16(entry + 6));
    const size_t bits = u32(entry + 12) + 40;
    if (bits + size_t(size) * size * 4 > file.size()) return std::nullopt;
    image.pixels.resize(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const uint32_t p = u32(bits + (static_cast<size_t>(size - 1 - y) * size + x) * 4);
        const uint32_t a = p >> 24;
        const auto channel = [&](int shift) { return (((p >> shift) & 0xFF) * a + 127) / 255; };
        image.pixels[static_cast<size_t>(y) * size + x] =
            a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
      }
    }
    return image;
  }
  return std::nullopt;
}

class ScaleUnderWine : public UnderWine, public ::testing::WithParamInterface<Scale> {
 protected:
  void TearDown() override {
    EndGame();
    SetDpi(96);
    UnderWine::TearDown();
  }

  // The prefix's resolution, for the programs started after.
  void SetDpi(int dpi) {
    auto reg = Session().Start("reg",
                               {"add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                                "REG_DWORD", "/d", std::to_string(dpi), "/f"},
                               Session().NewFolder("reg"));
    ASSERT_NE(reg, nullptr);
    reg->CloseInput();
    ASSERT_EQ(reg->WaitForExit(60s), 0) << reg->Errors();
  }

  // The Linux program at `factor`, its window once it is shown cut.
  std::pair<std::unique_ptr<RunningProgram>, XWindowId> StartLinux(const char* factor) {
    auto linux_game = Session().StartNative(
        VELMOR_PROGRAM, folder_, {"QT_QPA_PLATFORM=xcb", std::string("QT_SCALE_FACTOR=") + factor});
    std::optional<XWindowId> window;
    for (int waited = 0; linux_game && waited < 400 && !window; ++waited) {
      window = screen_->FindWindow(kTitle, "Velmor");
      std::this_thread::sleep_for(50ms);
    }
    if (!window) return {std::move(linux_game), 0};
    for (int waited = 0; waited < 100 && screen_->Shape(*window).kept[0]; ++waited) {
      std::this_thread::sleep_for(50ms);
    }
    return {std::move(linux_game), *window};
  }

  // The Wine window's shape against the Linux window's, once Wine has cut
  // it from the window's pixels.
  void ExpectSameShape(XWindowId linux_window, double scale) {
    const ShapeMask want = screen_->Shape(linux_window);
    ASSERT_FALSE(want.kept[0]) << "the Linux window is not cut";
    ShapeMask got;
    int wrong = 0;
    std::string first;
    for (int waited = 0; waited < 100; ++waited) {
      got = screen_->Shape(window_);
      if (got.width == want.width && got.height == want.height &&
          (wrong = CountDifferences(got, want, &first)) == 0) {
        break;
      }
      std::this_thread::sleep_for(50ms);
    }
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    EXPECT_EQ(wrong, 0) << "pixels cut under Wine and kept on Linux or the other way round at "
                        << scale << "x, the first at " << first;
  }

  // The pointer shown at a window pixel, once it is `image`; the last one
  // seen.
  PointerImage PointerAt(int x, int y, double scale, const PointerImage& image) {
    MoveMouse(Device(x, scale), Device(y, scale));
    PointerImage seen;
    for (int waited = 0; waited < 60; ++waited) {
      seen = Session().Server().Pointer();
      if (seen.width == image.width && seen.pixels == image.pixels) break;
      std::this_thread::sleep_for(50ms);
    }
    return seen;
  }
};

TEST_P(ScaleUnderWine, TheWindowIsTheLinuxWindowScaled) {
  const Scale scale = GetParam();
  SetDpi(scale.dpi);
  ASSERT_FALSE(HasFatalFailure());
  screen_->ShowBackdrop(kGreen);
  StartGame();
  ASSERT_FALSE(HasFatalFailure());
  auto [linux_game, linux_window] = StartLinux(scale.qt_factor);
  ASSERT_NE(linux_window, 0u) << "the Linux program showed no window";
  x_->MoveWindow(linux_window, 0, 0);
  x_->MoveWindow(window_, 600, 0);
  std::this_thread::sleep_for(300ms);
  const auto size = x_->Size(window_);
  EXPECT_EQ(size, x_->Size(linux_window));
  EXPECT_EQ(size.first, static_cast<int>(std::lround(kWidth * scale.factor)));
  ExpectSameShape(linux_window, scale.factor);
  x_->RequestClose(linux_window);
  EXPECT_EQ(linux_game->WaitForExit(10s), 0);
}

// The cursor resource holds drawings for 144 and 192 dpi (and 288); at
// 120 dpi Windows stretches the nearest.
class PointerUnderWine : public ScaleUnderWine {};

TEST_P(PointerUnderWine, ThePointerIsTheDrawingOfItsScale) {
  const Scale scale = GetParam();
  const int size = static_cast<int>(32 * scale.factor);
  const auto image = CursorImage(std::string(VELMOR_WINDOWS_BUILD) + "/winview/cursor.cur", size);
  ASSERT_TRUE(image.has_value()) << "the cursor file holds no image of " << size << " pixels";
  SetDpi(scale.dpi);
  ASSERT_FALSE(HasFatalFailure());
  StartGame();
  ASSERT_FALSE(HasFatalFailure());
  for (const auto& [x, y] : {std::pair{150, 25}, std::pair{307, 100}}) {
    const PointerImage seen = PointerAt(x, y, scale.factor, *image);
    EXPECT_EQ(seen.width, size) << "at " << x << "," << y;
    EXPECT_TRUE(seen.pixels == image->pixels) << "at " << x << "," << y;
    EXPECT_EQ(seen.hot_x, image->hot_x);
    EXPECT_EQ(seen.hot_y, image->hot_y);
  }
  // The 2x image is the 2x drawing itself.
  if (scale.dpi == 192) {
    const auto drawing = vcl::TPicture::FromResource("cursor@2x.xpm");
    ASSERT_TRUE(drawing.has_value());
    int wrong = 0;
    for (int i = 0; i < size * size; ++i) {
      const vcl::Pixel p = drawing->Pixels()[static_cast<size_t>(i)];
      wrong += image->pixels[static_cast<size_t>(i)] != ((p >> 24) ? p : 0);
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_P(ScaleUnderWine, TheStripDragsAndTheHolesLetPressesThroughInWindowPixels) {
  const Scale scale = GetParam();
  SetDpi(scale.dpi);
  ASSERT_FALSE(HasFatalFailure());
  screen_->ShowBackdrop(kGreen);
  StartGame();
  ASSERT_FALSE(HasFatalFailure());
  // The strip's last device pixel and the first one past it, where a
  // device pixel is window pixel 21 or 22 rounded down, along the frame's
  // top (lower down, the strip's last column is a hole's edge).
  const int last_of_strip = static_cast<int>(std::ceil(22 * scale.factor)) - 1;
  struct Drag {
    int x, y;
    bool moves;
  };
  const int middle = Device(100, scale.factor), top_row = Device(0, scale.factor);
  for (const Drag drag :
       {Drag{Device(5, scale.factor), middle, true}, Drag{last_of_strip, top_row, true},
        Drag{last_of_strip + 1, top_row, false}}) {
    const auto [left, top] = Origin();
    const int y = drag.y;
    x_->MoveMouse(left + drag.x, top + y);
    std::this_thread::sleep_for(100ms);
    x_->Button(1, true);
    std::this_thread::sleep_for(100ms);
    for (int step = 1; step <= 5; ++step) {
      x_->MoveMouse(left + drag.x + 8 * step, top + y + 4 * step);
      std::this_thread::sleep_for(100ms);
    }
    x_->Button(1, false);
    const auto want = drag.moves ? std::make_pair(left + 40, top + 20) : std::make_pair(left, top);
    std::pair<int, int> now;
    for (int waited = 0; waited < (drag.moves ? 60 : 6); ++waited) {
      now = Origin();
      if (now == want) break;
      std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(now, want) << "a press at device pixel " << drag.x << " of the window";
  }
  struct Point {
    const char* what;
    double x, y;
    bool through;
  };
  const Point points[] = {
      {"a punched hole's centre", 37, 16, true},
      {"between frame and card", 25, 100, true},
      {"the card", 307, 100, false},
  };
  for (const Point& p : points) {
    const int before = screen_->BackdropPresses();
    Click(Device(p.x, scale.factor), Device(p.y, scale.factor));
    int after = before;
    for (int waited = 0; waited < (p.through ? 60 : 6) && after == before; ++waited) {
      std::this_thread::sleep_for(50ms);
      after = screen_->BackdropPresses();
    }
    EXPECT_EQ(after - before, p.through ? 1 : 0) << p.what;
  }
}

std::string DpiName(const ::testing::TestParamInfo<Scale>& param) {
  return std::to_string(param.param.dpi);
}

// 1.25 rounds the window's size (401.25 pixels wide) and half of its edges.
INSTANTIATE_TEST_SUITE_P(Dpi, ScaleUnderWine,
                         ::testing::Values(Scale{120, "1.25", 1.25}, Scale{144, "1.5", 1.5},
                                           Scale{192, "2", 2.0}),
                         DpiName);
INSTANTIATE_TEST_SUITE_P(Dpi, PointerUnderWine,
                         ::testing::Values(Scale{144, "1.5", 1.5}, Scale{192, "2", 2.0}), DpiName);

class DpiChangeUnderWine : public ScaleUnderWine {};

// Sent WM_DPICHANGED at 96 dpi, the window takes the rectangle and is the
// Linux window at the new scale, its pointer too.
TEST_F(DpiChangeUnderWine, TheWindowIsDrawnAnewAtTheNewScale) {
  const std::string helper = WineSession::WindowsProgram("dpi_changed.exe");
  screen_->ShowBackdrop(kGreen);
  StartGame();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(x_->Size(window_), std::make_pair(kWidth, kHeight));
  x_->MoveWindow(window_, 600, 0);
  std::this_thread::sleep_for(300ms);
  const auto [left, top] = Origin();
  auto sender = Session().Start(helper,
                                {"192", std::to_string(left - 10), std::to_string(top + 10),
                                 std::to_string(2 * kWidth), std::to_string(2 * kHeight)},
                                folder_);
  ASSERT_NE(sender, nullptr);
  sender->CloseInput();
  // Everything it said, to tell its own failures (each written on its
  // standard error) from Wine's, which WINEDEBUG keeps quiet.
  ASSERT_EQ(sender->WaitForExit(30s), 0)
      << "dpi_changed wrote \"" << sender->TakeOutput() << "\" and, on its standard error, \""
      << sender->Errors() << "\"";
  std::pair<int, int> size;
  for (int waited = 0; waited < 60; ++waited) {
    size = x_->Size(window_);
    if (size == std::make_pair(2 * kWidth, 2 * kHeight)) break;
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(size, std::make_pair(2 * kWidth, 2 * kHeight));
  EXPECT_EQ(Origin(), std::make_pair(left - 10, top + 10));

  auto [linux_game, linux_window] = StartLinux("2");
  ASSERT_NE(linux_window, 0u) << "the Linux program showed no window";
  ExpectSameShape(linux_window, 2);
  x_->RequestClose(linux_window);
  EXPECT_EQ(linux_game->WaitForExit(10s), 0);

  const auto image = CursorImage(std::string(VELMOR_WINDOWS_BUILD) + "/winview/cursor.cur", 64);
  ASSERT_TRUE(image.has_value());
  const PointerImage seen = PointerAt(150, 25, 2, *image);
  EXPECT_EQ(seen.width, 64);
  EXPECT_TRUE(seen.pixels == image->pixels);
}

}  // namespace
}  // namespace velmor::testing
