/*
 * Inserts a #define line after a shader text's first line, so #version stays first.
 */
#include "plugin/gpu/shader_text.h"

namespace Kestrix::Bevel {

std::string withDefine(const std::string& text, const char* define) {
  // With no newline, npos + 1 wraps to 0 and the define goes first.
  const size_t lineEnd = text.find('\n') + 1;
  return text.substr(0, lineEnd) + "#define " + define + "\n" + text.substr(lineEnd);
}

}  // namespace Kestrix::Bevel
