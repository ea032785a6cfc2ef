#pragma once

#include <string>
#include <string_view>
#include <vector>

// Which installed face stands for a font the description names, the same on
// every system: the front-ends ask their platform for these faces in this
// order and take the first it has with Cyrillic letters in it.
namespace ui {

// The kind of face a platform is to find itself when it has none of the
// faces: the nearest of that kind, by its own font matching.
enum class FaceKind {
  Any,           // no kind in particular: whatever the platform matches to the name
  Proportional,  // a plain sans-serif face
  Monospace,     // a typewriter face
};

struct FontFaces {
  // Best first. Empty for a font without a name: the platform's own face
  // for controls.
  std::vector<std::string> faces;
  FaceKind kind = FaceKind::Any;
};

// The faces for a font named `name`: the named face first, then those made
// to its measures, so that a caption laid out for the one fits in the other
// ("Liberation Mono" and "Cousine" keep Courier New's widths; "Microsoft
// Sans Serif" is MS Sans Serif's own outline face). Where a platform has
// none of them, it takes its nearest face of `kind`: it knows better than
// any list what is installed for it.
FontFaces FacesFor(std::string_view name);

// The fonts for which FacesFor gives more than the named face: the only
// ones whose face a platform has to choose.
std::vector<std::string_view> FontsWithStandIns();

}  // namespace ui
