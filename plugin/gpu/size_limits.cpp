/*
 * Reads the current context's size limits through glGetIntegerv. A size fits when both of its
 * sides are within the texture limit, or within the smallest of the texture, renderbuffer and
 * viewport limits for a render target.
 */
#include "plugin/gpu/size_limits.h"

#include <glbinding/gl33core/gl.h>

#include <algorithm>

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

GLint integer(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

bool fits(int32_t width, int32_t height, GLint largest) {
  return width <= largest && height <= largest;
}

}  // namespace

int32_t largestTexture() { return integer(GL_MAX_TEXTURE_SIZE); }

bool fitsTexture(int32_t width, int32_t height) {
  return fits(width, height, integer(GL_MAX_TEXTURE_SIZE));
}

int32_t largestRenderTarget() {
  GLint viewport[2] = {0, 0};
  // GL_MAX_VIEWPORT_DIMS returns two values, width then height, hence the two-element array.
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  // For example, texture 16384, renderbuffer 16384 and viewport 16384 x 8192 give 8192.
  return std::min(
      {integer(GL_MAX_TEXTURE_SIZE), integer(GL_MAX_RENDERBUFFER_SIZE), viewport[0], viewport[1]});
}

bool fitsRenderTarget(int32_t width, int32_t height) {
  return fits(width, height, largestRenderTarget());
}

}  // namespace Kestrix::Bevel
