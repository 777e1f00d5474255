// Uploads RGBA float texels, row 0 first, as an RGBA32F texture filtered as the module's own
// textures are (linear, clamped to the edge). The caller deletes it.
#pragma once

#include <glbinding/gl33core/gl.h>

#include <vector>

namespace ostra::test {

inline gl::GLuint uploadTextureRgba(const std::vector<float>& texels, int width, int height) {
  using namespace gl33core;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GL_LINEAR));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GL_LINEAR));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(GL_CLAMP_TO_EDGE));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(GL_CLAMP_TO_EDGE));
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(GL_RGBA32F), width, height, 0, GL_RGBA,
               GL_FLOAT, texels.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

}  // namespace ostra::test
