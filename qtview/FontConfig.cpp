/*
 * Loads fontconfig's default configuration on the calling thread.
 */
#include "qtview/FontConfig.h"

#include <fontconfig/fontconfig.h>

namespace qtview {

void LoadFontConfig() {
  // Does nothing when a configuration is already loaded.
  FcInit();
}

}  // namespace qtview
