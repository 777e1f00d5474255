/*
 * Creates and deletes single OpenGL objects for the owning wrappers declared in gl_objects.h. Each
 * deleter is the one its wrapper type calls. Each factory generates one name and hands it straight
 * to a wrapper, so that it is deleted on every later path.
 */
#include "plugin/gpu/gl_objects.h"

#include <glbinding/gl33core/gl.h>

using namespace gl33core;

namespace Kestrix::Bevel {

namespace detail {
// The name is taken by value so its address can serve as the one-element array these calls expect.
void deleteTexture(uint32_t name) { glDeleteTextures(1, &name); }
void deleteFramebuffer(uint32_t name) { glDeleteFramebuffers(1, &name); }
void deleteRenderbuffer(uint32_t name) { glDeleteRenderbuffers(1, &name); }
void deleteBuffer(uint32_t name) { glDeleteBuffers(1, &name); }
void deleteVertexArray(uint32_t name) { glDeleteVertexArrays(1, &name); }
}  // namespace detail

GlTexture newTexture() {
  // Starts at 0, the value the wrapper takes for owning nothing, in case the call writes no name.
  GLuint name = 0;
  glGenTextures(1, &name);
  return GlTexture(name);
}

GlFramebuffer newFramebuffer() {
  GLuint name = 0;
  glGenFramebuffers(1, &name);
  return GlFramebuffer(name);
}

GlRenderbuffer newRenderbuffer() {
  GLuint name = 0;
  glGenRenderbuffers(1, &name);
  return GlRenderbuffer(name);
}

GlBuffer newBuffer() {
  GLuint name = 0;
  glGenBuffers(1, &name);
  return GlBuffer(name);
}

GlVertexArray newVertexArray() {
  GLuint name = 0;
  glGenVertexArrays(1, &name);
  return GlVertexArray(name);
}

}  // namespace Kestrix::Bevel
