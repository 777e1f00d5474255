// The full-screen quad a pass draws: a buffer with its 120 bytes and a vertex array over it, made
// on first use. Vertex arrays belong to the context that made them, so a quad is used in one
// context only: its owner lives in one rendering thread's context.
// Free of OpenGL headers, so that owners included by window-system code can hold one.
#pragma once

#include <cstdint>

#include "plugin/gpu/gl_objects.h"

namespace Kestrix::Bevel {

class QuadGeometry {
 public:
  QuadGeometry() = default;
  ~QuadGeometry();
  QuadGeometry(const QuadGeometry&) = delete;
  QuadGeometry& operator=(const QuadGeometry&) = delete;

  // Binds the vertex array and the quad buffer (GL_ARRAY_BUFFER), making them on first use;
  // returns the vertex array.
  uint32_t bind();
  uint32_t vertexBuffer() const { return vertexBuffer_.get(); }
  // Deletes both; makes no call if neither exists.
  void release();

 private:
  GlVertexArray vertexArray_;
  GlBuffer vertexBuffer_;
};

}  // namespace Kestrix::Bevel
