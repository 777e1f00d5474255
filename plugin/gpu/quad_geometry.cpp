#include "plugin/gpu/quad_geometry.h"

#include <glbinding/gl33core/gl.h>

#include "plugin/gpu/fullscreen_quad.h"
#include "plugin/gpu/gl_checks.h"

using namespace gl33core;

namespace Kestrix::Bevel {

QuadGeometry::~QuadGeometry() { release(); }

uint32_t QuadGeometry::bind() {
  if (vertexArray_ == 0) glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  if (vertexBuffer_ == 0) {
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof kQuadVertices, kQuadVertices, GL_STATIC_DRAW);
    try {
      checkAllocation("the quad's vertices", sizeof kQuadVertices);
    } catch (...) {
      // Made again at the next bind, rather than kept empty.
      release();
      throw;
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  return vertexArray_;
}

void QuadGeometry::release() {
  if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
  vertexArray_ = 0;
  if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
  vertexBuffer_ = 0;
}

}  // namespace Kestrix::Bevel
