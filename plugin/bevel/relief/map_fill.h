// One value over the parts of a map a frame's passes leave: the blur's unread tiles, the side's
// empty ones. Drawn, not cleared: a clear of part of a texture that the frame has drawn into and
// read from made llvmpipe fault in its pages afresh, frame after frame.
#pragma once

#include <glbinding/gl33core/gl.h>

#include <memory>

#include "plugin/bevel/passes/pass.h"
#include "plugin/bevel/regions/tile_region.h"
#include "plugin/gpu/opengl_shader.h"
#include "plugin/gpu/rect_geometry.h"

namespace Kestrix::Bevel {

class Executor;

class MapFill {
 public:
  MapFill();
  // Sets the tiles of `area` in `texture` (of `size`) to (value, value, 0, 0), drawn as part of
  // `pass`. `geometry` holds the rectangles between frames: each caller has its own, uploaded
  // only when its area changes.
  void fill(Executor& executor, const PassDecl& pass, gl::GLuint texture, const double (&size)[2],
            float value, const TileRegion& area, RectGeometry& geometry);

 private:
  std::unique_ptr<OpenglShader> program_;
};

}  // namespace Kestrix::Bevel
