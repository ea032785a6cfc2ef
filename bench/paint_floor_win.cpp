// The floor of velmor.exe's start-up to its painted board under Windows (or
// Wine): the least a Win32 program does to show a borderless window of the
// board's size (321 x 204, a pop-up as the game's is) with one picture of
// that size painted over all of it. The picture is made in memory, so that
// the floor reads no file; the wide-character API, linked statically like
// the game.

#include <windows.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 321, kHeight = 204;

struct Picture {
  BITMAPINFO info{};
  std::vector<uint32_t> pixels;
};
Picture picture;

// Bands of colour, as no single fill would be: every pixel is drawn.
void MakePicture() {
  picture.info.bmiHeader.biSize = sizeof picture.info.bmiHeader;
  picture.info.bmiHeader.biWidth = kWidth;
  picture.info.bmiHeader.biHeight = -kHeight;  // top row first
  picture.info.bmiHeader.biPlanes = 1;
  picture.info.bmiHeader.biBitCount = 32;
  picture.info.bmiHeader.biCompression = BI_RGB;
  picture.pixels.resize(static_cast<size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const auto r = static_cast<uint32_t>(x & 0xFF), g = static_cast<uint32_t>(y & 0xFF),
                 b = static_cast<uint32_t>((x ^ y) & 0xFF);
      picture.pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] =
          r << 16 | g << 8 | b;
    }
  }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      SetDIBitsToDevice(dc, 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, picture.pixels.data(),
                        &picture.info, DIB_RGB_COLORS);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the picture covers it all
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, w, l);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  MakePicture();
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.lpfnWndProc = WindowProc;
  type.hInstance = instance;
  type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  type.lpszClassName = L"VelmorPaintFloor";
  if (!RegisterClassExW(&type)) return 1;
  HWND window =
      CreateWindowExW(0, type.lpszClassName, L"floor", WS_POPUP | WS_SYSMENU, CW_USEDEFAULT,
                      CW_USEDEFAULT, kWidth, kHeight, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
