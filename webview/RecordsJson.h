#pragma once

#include <string>

#include "vcl/Form.h"

namespace webview {

// Every control of `form` as a JSON array (UTF-8), in creation order: its
// name, class, caption, whether it shows and is enabled, and its rectangle in
// window pixels from the form's corner. What the page's tests read the
// board from.
std::string RecordsJson(const vcl::TForm& form);

// Appends `utf8` as a JSON string, quoted and escaped.
void AppendJsonString(std::string& out, const std::string& utf8);

}  // namespace webview
