/*
 * Keeps one vertex array and one buffer holding kQuadVertices, both made at the first bind(). If
 * the buffer's allocation check fails, both objects are released, so the next bind() rebuilds
 * them.
 */
#include "plugin/gpu/quad_geometry.h"

#include <glbinding/gl33core/gl.h>

#include "plugin/gpu/fullscreen_quad.h"
#include "plugin/gpu/gl_checks.h"

using namespace gl33core;

namespace Kestrix::Bevel {

QuadGeometry::~QuadGeometry() { release(); }

uint32_t QuadGeometry::bind() {
  if (!vertexArray_) vertexArray_ = newVertexArray();
  glBindVertexArray(vertexArray_.get());
  if (!vertexBuffer_) {
    vertexBuffer_ = newBuffer();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof kQuadVertices, kQuadVertices, GL_STATIC_DRAW);
    try {
      checkAllocation("the quad's vertices", sizeof kQuadVertices);
    } catch (...) {
      // Made again at the next bind, rather than kept empty.
      release();
      throw;
    }
  }
  // Rebound on every call, because the GL_ARRAY_BUFFER binding is not part of a vertex array's
  // state.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
  return vertexArray_.get();
}

void QuadGeometry::release() {
  vertexArray_.reset();
  vertexBuffer_.reset();
}

}  // namespace Kestrix::Bevel
