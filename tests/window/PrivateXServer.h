#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/Picture.h"

namespace velmor::testing {

// A monitor of the screen, in screen pixels, as RandR 1.5 tells programs
// about it.
struct Monitor {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  bool primary = false;
};

// The pointer as the X server shows it: its pixels 0xAARRGGBB
// (premultiplied), row by row.
struct PointerImage {
  int width = 0, height = 0, hot_x = 0, hot_y = 0;
  std::vector<uint32_t> pixels;
};

// The pixels of the pointer unlike `drawing`, or -1 when it is another
// size. The drawings are opaque black on transparent, so that premultiplying
// them changes nothing but the colour of the transparent pixels.
int WrongPixels(const PointerImage& seen, const vcl::TPicture& drawing);

// An Xvfb of the test's own: monitors laid out on it leave the display that
// the other tests share as it was. It ends, by its process id, with the
// object.
class PrivateXServer {
 public:
  // Starts Xvfb with one screen of this size; Name() is empty when it did
  // not start.
  PrivateXServer(int width, int height);
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  // The display's name, ":N", for DISPLAY.
  const std::string& Name() const { return name_; }
  // The server's process id.
  pid_t Pid() const { return pid_; }

  // Divides the screen into these monitors; false when the server cannot
  // or did not take them as given. The first one takes the screen's output,
  // so that the server adds no monitor of its own for it.
  bool LayOut(const std::vector<Monitor>& monitors) const;

  // The pointer's image where the pointer is now.
  PointerImage Pointer() const;

 private:
  pid_t pid_ = -1;
  std::string name_;
  void* display_ = nullptr;
};

}  // namespace velmor::testing
