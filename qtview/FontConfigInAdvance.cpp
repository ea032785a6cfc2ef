#include "qtview/FontConfigInAdvance.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace qtview {

FontConfigInAdvance::FontConfigInAdvance() {
  try {
    loading_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread to be had: Qt loads the configuration itself, as ever.
  }
}

FontConfigInAdvance::~FontConfigInAdvance() {
  Wait();
}

void FontConfigInAdvance::Wait() {
  if (loading_.joinable()) loading_.join();
}

}  // namespace qtview
