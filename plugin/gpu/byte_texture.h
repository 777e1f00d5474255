// A small texture of one byte a texel that the CPU fills and passes read texel by texel, kept
// while its size stays the same. Used in the one context that made it.
// Free of OpenGL headers, so that owners included by window-system code can hold one.
#pragma once

#include <cstdint>

#include "plugin/gpu/gl_objects.h"

namespace Kestrix::Bevel {

class ByteTexture {
 public:
  ByteTexture() = default;
  ~ByteTexture();
  ByteTexture(const ByteTexture&) = delete;
  ByteTexture& operator=(const ByteTexture&) = delete;

  // Uploads `rows` rows of `columns` bytes, each row starting at a multiple of four bytes (as
  // OpenGL unpacks them by default), made or remade at a new size, and returns the texture
  // (GL_R8, no filter). Leaves no texture bound.
  uint32_t upload(int32_t columns, int32_t rows, const uint8_t* bytes);
  // Deletes it; makes no call if it does not exist.
  void release();

 private:
  GlTexture texture_;
  int32_t columns_ = 0;
  int32_t rows_ = 0;
};

}  // namespace Kestrix::Bevel
