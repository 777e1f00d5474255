// The extrusion's side: each map pixel averages the heights along a ray leaving it away from the
// extrusion centre, out to sideRayStrength(Extrude) of its distance from it, and takes as its
// coverage the most of the layer's alpha the ray meets. It runs only where a ray can meet the
// layer, and, under a bevel that keeps the layer's alpha, only where its surface reads it.
#pragma once

#include <glbinding/gl33core/gl.h>

#include <cstdint>
#include <memory>

#include "plugin/bevel/passes/pass.h"
#include "plugin/bevel/regions/frame_regions.h"
#include "plugin/bevel/regions/tile_region.h"
#include "plugin/gpu/alpha_blocks.h"
#include "plugin/gpu/byte_texture.h"
#include "plugin/gpu/opengl_shader.h"
#include "plugin/gpu/pixel_rect.h"
#include "plugin/gpu/rect_geometry.h"

namespace Kestrix::Bevel {

class Executor;
class MapFill;

inline constexpr PassDecl kSidePass{"the extrusion's side", Pass::Side};

// The farthest any pixel of `area` (map pixels) reads along its ray from `center`, and the
// linear filter's pixel beyond.
Apron sideApron(const PixelRect& area, const double (&center)[2], double extrude);

struct SideFrame {
  gl::GLuint layer = 0;    // the uploaded layer
  gl::GLuint heights = 0;  // the height map the rays average
  gl::GLuint side = 0;     // the map the side goes into
  int32_t mapSize[2] = {0, 0};
  int32_t mapOrigin[2] = {0, 0};  // this frame's first map pixel, from the layer's corner
  int32_t scale = 1;              // the layer's pixels a map pixel spans
  double center[2] = {0, 0};      // in map pixels, from the layer's corner
  double extrude = 0;
  const AlphaBlocks* layerAlpha = nullptr;
  // The map's tiles the side's surface reads where the side can show; null: all of them.
  const TileRegion* shown = nullptr;
  // The bevel over the side keeps the layer's alpha: its surface shades the side only where the
  // layer is not opaque, and the side is drawn only where that surface reads it (the rest of its
  // tiles holds what the map held).
  bool opaqueHidesSide = false;
  bool atTexels = false;  // the maps are at the layer's own size
};

class SidePass {
 public:
  SidePass();
  ~SidePass();
  SidePass(const SidePass&) = delete;
  SidePass& operator=(const SidePass&) = delete;

  void run(Executor& executor, MapFill& fill, const SideFrame& frame);
  // The map's tiles the last run drew; the side is empty elsewhere.
  const TileRegion& tiles() const { return region_; }
  // Lets the cells go, for frames without a side.
  void release();

 private:
  // Map pixels a side cell spans: where in the map a ray's samples can read anything but 0.
  static constexpr int32_t kSideCell = 8;
  TileRegion region_{0, 0};
  RectGeometry area_;
  RectGeometry emptyArea_;  // the side's tiles no ray meets
  ByteTexture cells_;
  // At a reduced size, the cells of the map the side's surface reads where the side can show.
  ByteTexture readCells_;
  std::unique_ptr<OpenglShader> program_;
  std::unique_ptr<OpenglShader> shownProgram_;  // marks where the side is read
  std::unique_ptr<OpenglShader> shownAtTexelsProgram_;
};

}  // namespace Kestrix::Bevel
