/*
 * Keeps one single-byte texture between uploads. When the size matches the last successful upload,
 * only the texels are replaced. Any other size, or no texture yet, re-creates the storage with
 * nearest filtering. A refused allocation deletes the texture and zeroes the size.
 */
#include "plugin/gpu/byte_texture.h"

#include <glbinding/gl33core/gl.h>

#include "plugin/gpu/gl_checks.h"

using namespace gl33core;

namespace Kestrix::Bevel {

ByteTexture::~ByteTexture() { release(); }

uint32_t ByteTexture::upload(int32_t columns, int32_t rows, const uint8_t* bytes) {
  // Both dimensions must match. For example, 640x480 after 480x640 still reallocates, although the
  // byte count is the same.
  const bool same = texture_ && columns == columns_ && rows == rows_;
  if (!texture_) texture_ = newTexture();
  glBindTexture(GL_TEXTURE_2D, texture_.get());
  // Computed in double so that columns times rows cannot overflow an int; at one byte a texel this
  // is the byte count the messages report.
  const double size = static_cast<double>(columns) * rows;
  if (same) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, columns, rows, GL_RED, GL_UNSIGNED_BYTE, bytes);
    glBindTexture(GL_TEXTURE_2D, 0);
    checkTransfer("a map of cells", size);
  } else {
    // Complete without mipmaps, or texelFetch would read 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GL_NEAREST));
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(GL_R8), columns, rows, 0, GL_RED,
                 GL_UNSIGNED_BYTE, bytes);
    glBindTexture(GL_TEXTURE_2D, 0);
    try {
      checkAllocation("a map of cells", size);
    } catch (...) {
      // Not taken for one of this size: the next upload makes it again.
      release();
      throw;
    }
    // The size is recorded only after the allocation check passes, so the next upload takes the
    // sub-image path only onto storage that exists.
    columns_ = columns;
    rows_ = rows;
  }
  return texture_.get();
}

void ByteTexture::release() {
  texture_.reset();
  columns_ = rows_ = 0;
}

}  // namespace Kestrix::Bevel
