/*
 * Turns pixel rectangles into triangles and keeps them on the GPU. rectVertices maps each
 * rectangle to six vertices of five floats in clip space with matching texture coordinates.
 * RectGeometry::set makes its vertex array and buffer on first use and uploads only when the
 * vertices differ from the copy it holds. bind() rebinds them for drawing, and vertexCount is read
 * from the held copy.
 */
#include "plugin/gpu/rect_geometry.h"

#include <glbinding/gl33core/gl.h>

#include "plugin/gpu/gl_checks.h"

using namespace gl33core;

namespace Kestrix::Bevel {

std::vector<float> rectVertices(const std::vector<PixelRect>& rects, int32_t width,
                                int32_t height) {
  std::vector<float> out;
  // Each rectangle takes 30 floats: six vertices of five floats each.
  out.reserve(rects.size() * 30);
  // A width or height of zero or less divides by 1 instead, so there is never a division by zero.
  const double w = width > 0 ? width : 1;
  const double h = height > 0 ? height : 1;
  const auto corner = [&](int32_t x, int32_t y) {
    const double u = x / w;
    const double v = y / h;
    // For example, corner (480, 0) in a 1920 x 1080 target gives u 0.25 and v 0. That is clip x
    // -0.5, y -1, z 0, then u 0.25, v 0.
    out.insert(out.end(), {static_cast<float>(2 * u - 1), static_cast<float>(2 * v - 1), 0.0f,
                           static_cast<float>(u), static_cast<float>(v)});
  };
  for (const PixelRect& r : rects) {
    // The full-screen quad's order: two triangles sharing the x1,y0 - x0,y1 diagonal.
    corner(r.x1, r.y0);
    corner(r.x1, r.y1);
    corner(r.x0, r.y1);
    corner(r.x0, r.y1);
    corner(r.x0, r.y0);
    corner(r.x1, r.y0);
  }
  return out;
}

RectGeometry::~RectGeometry() { release(); }

void RectGeometry::set(const std::vector<PixelRect>& rects, int32_t width, int32_t height) {
  std::vector<float> vertices = rectVertices(rects, width, height);
  // This requires an existing buffer, so the first set() always uploads even for an empty list.
  const bool same = vertexBuffer_ && vertices == vertices_;
  if (!vertexArray_) vertexArray_ = newVertexArray();
  if (!vertexBuffer_) vertexBuffer_ = newBuffer();
  glBindVertexArray(vertexArray_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
  // The binding comes before this early return, so set() leaves both bound whether or not it
  // uploads.
  if (same) return;
  // The byte count is taken here because vertices is moved out further down.
  const double bytes = static_cast<double>(vertices.size() * sizeof(float));
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
               vertices.data(), GL_DYNAMIC_DRAW);
  // Kept only once the buffer holds them: after a refusal the next set() uploads again.
  vertices_.clear();
  checkAllocation("a pass's rectangles", bytes);
  vertices_ = std::move(vertices);
}

void RectGeometry::bind() const {
  glBindVertexArray(vertexArray_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
}

void RectGeometry::release() {
  vertexArray_.reset();
  vertexBuffer_.reset();
  vertices_.clear();
}

}  // namespace Kestrix::Bevel
