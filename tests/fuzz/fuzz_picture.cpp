// The picture reader: any text gives a picture whose sizes hold, or nothing,
// and never an exception.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "vcl/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto picture = vcl::TPicture::FromXpm(text);  // an exception ends the run
  if (!picture) return 0;
  if (picture->Width() <= 0 || picture->Height() <= 0) abort();
  if (picture->Pixels().size() !=
      static_cast<size_t>(picture->Width()) * static_cast<size_t>(picture->Height())) {
    abort();
  }
  if (picture->HotX() < 0 || picture->HotX() >= picture->Width() || picture->HotY() < 0 ||
      picture->HotY() >= picture->Height()) {
    abort();
  }
  return 0;
}
