#pragma once

#include <optional>
#include <string_view>

namespace vcl {

// Files of resources/ built into the program, by file name.
std::optional<std::string_view> FindResource(std::string_view name);

}  // namespace vcl
