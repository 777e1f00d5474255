// Rectangles of a target a pass draws instead of the whole of it: two triangles each, with the
// full-screen quad's vertices (x, y, z, u, v), so that every pass program draws them unchanged.
// Like the quad, used in the one context that made it.
// Free of OpenGL headers, so that owners included by window-system code can hold one.
#pragma once

#include <cstdint>
#include <vector>

#include "plugin/gpu/gl_objects.h"
#include "plugin/gpu/pixel_rect.h"

namespace Kestrix::Bevel {

// The vertices of `rects` in a target of `width` x `height` pixels, six a rectangle.
std::vector<float> rectVertices(const std::vector<PixelRect>& rects, int32_t width, int32_t height);

class RectGeometry {
 public:
  RectGeometry() = default;
  ~RectGeometry();
  RectGeometry(const RectGeometry&) = delete;
  RectGeometry& operator=(const RectGeometry&) = delete;

  // Holds `rects` of a target of `width` x `height` pixels, made on first use and uploaded only
  // when they change; leaves the vertex array and its buffer bound, as bind() does.
  void set(const std::vector<PixelRect>& rects, int32_t width, int32_t height);
  // Binds the vertex array and the buffer (GL_ARRAY_BUFFER).
  void bind() const;
  int32_t vertexCount() const { return static_cast<int32_t>(vertices_.size() / 5); }
  // Deletes both; makes no call if neither exists.
  void release();

 private:
  GlVertexArray vertexArray_;
  GlBuffer vertexBuffer_;
  std::vector<float> vertices_;
};

}  // namespace Kestrix::Bevel
