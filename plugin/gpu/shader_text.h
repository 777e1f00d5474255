// Variants of one shader text.
#pragma once

#include <string>

namespace Kestrix::Bevel {

// `text` with `define` defined after its first line, the #version line.
std::string withDefine(const std::string& text, const char* define);

}  // namespace Kestrix::Bevel
