// Turns the input layer's alpha into the reduced-size maps the surface shades: the distance field
// (field/), the heights it gives (height_pass.h), optionally blurred (gaussian_blur.h), and the
// extrusion side (side_pass.h). Owns the maps they are made in and keeps them from frame to frame
// while their size stays.
#pragma once

#include <glbinding/gl33core/gl.h>

#include <cstdint>
#include <memory>

#include "plugin/bevel/field/distance_field.h"
#include "plugin/bevel/passes/frame_window.h"
#include "plugin/bevel/regions/tile_region.h"
#include "plugin/bevel/relief/gaussian_blur.h"
#include "plugin/bevel/relief/map_fill.h"
#include "plugin/bevel/relief/side_pass.h"
#include "plugin/gpu/alpha_blocks.h"
#include "plugin/gpu/gl_objects.h"
#include "plugin/gpu/rect_geometry.h"

namespace Kestrix::Bevel {

class Executor;
class RenderFrame;

// What one frame's maps are made from.
struct ReliefFrame {
  gl::GLuint layer = 0;  // the uploaded layer
  // The maps over this frame: the whole render's map at Quality's scale and this frame's part of
  // it; and the uploaded layer's first pixel in the layer's pixels, from its corner.
  MapWindow map;
  int32_t inputOffset[2] = {0, 0};
  int32_t levels = 1;
  // Bevel End and Smooth in the layer's pixels at full resolution, of which one pixel of the
  // layer as delivered spans `layerPixels` along x and along y.
  double bevelEnd = 0;
  double layerPixels[2] = {1, 1};
  double smooth = 0;
  double extrude = 0;
  double extrudeCenter[2] = {0, 0};  // in map pixels, from the layer's corner
  // Every edge of the input is hard: the field keeps to the centres of the transparent pixels
  // beside it (at the layer's own size).
  bool hardEdgedLayer = false;
  // Where the layer holds what: the passes draw only where it can change their result (all of
  // the map while it is unknown).
  const AlphaBlocks* layerAlpha = nullptr;
  // The map's tiles the side's surface reads where the side can show; null: all of them.
  const TileRegion* sideShown = nullptr;
  // The bevel over the side keeps the layer's alpha (see SideFrame).
  bool opaqueHidesSide = false;
};

class HeightMapBuilder {
 public:
  // Creates the programs without building them: no OpenGL call until the first build().
  HeightMapBuilder();
  // Needs the context that built (or one sharing with it) current, unless nothing was built.
  ~HeightMapBuilder();
  HeightMapBuilder(const HeightMapBuilder&) = delete;
  HeightMapBuilder& operator=(const HeightMapBuilder&) = delete;

  // The seed and the flood at the reduced size, the heights, then the blur when Smooth reaches a
  // map pixel (held inside the layer's shape) and the side when Extrude is 1 or more. Expects the
  // frame's top render target bound, and leaves it bound again with the full-size viewport.
  void build(Executor& executor, const ReliefFrame& frame);

  // Makes the packed second map a look without blur or side let go of after its flood, once
  // the frame's last pass has read back: llvmpipe has freed the whole one by then, and the next
  // frame's flood finds it made. Nothing on failure: the next frame makes it, or reports why not.
  void remakeSecondMap(RenderFrame& frame);

  // The latest height map (blurred when the blur ran).
  gl::GLuint heightTexture() const { return maps_[1 - current_].get(); }
  // The side of the last build when it drew one (the map the heights are not in), else 0.
  gl::GLuint sideTexture() const { return side_; }
  // The map's tiles the last build's side pass drew; the side is empty elsewhere.
  const TileRegion& sideTiles() const { return side_ != 0 ? sidePass_.tiles() : noTiles_; }

  int32_t qualityScale() const { return qualityScale_; }
  const int32_t (&mapSize() const)[2] { return mapSize_; }
  // The bevel's reach in map pixels, along the axis that has the most of them.
  double distanceLimit() const { return distanceLimit_; }
  const GaussianBlur& blur() const { return blur_; }

  // Lets the maps go (a frame refused memory renders again in smaller parts).
  void releaseMaps();

 private:
  // The maps at `reduced`; the second as wide as the first only when `bothFull` (the blur or the
  // side draws into it), else only the packed half the flood writes there.
  void ensureMaps(RenderFrame& frame, const double (&size)[2], const int32_t (&reduced)[2],
                  bool bothFull);
  gl::GLuint blurIntermediate(RenderFrame& frame, const double (&size)[2]);

  DistanceField field_;
  GaussianBlur blur_;
  SidePass sidePass_;
  MapFill fill_;
  RectGeometry unblurredArea_;  // the map's tiles the blur leaves
  TileRegion noTiles_{0, 0};
  int32_t qualityScale_ = 1;
  int32_t mapSize_[2] = {0, 0};
  double distanceLimit_ = 0;
  // A, B (ping-pong). The last flood step always writes A: B is otherwise written only packed,
  // and only a look that blurs or extrudes needs it whole (66 MB more at 3840 x 2160).
  GlTexture maps_[2];
  bool secondFull_ = false;
  // Each pixel's side and alpha from the seed, one float a pixel, two pixels a texel.
  GlTexture sideAlpha_;
  // The blur's packed intermediate: half a map, made when a frame first blurs.
  GlTexture blurIntermediate_;
  int32_t current_ = 0;  // index into the maps of the next ping-pong target
  gl::GLuint side_ = 0;  // one of the maps, when the last build drew a side
};

}  // namespace Kestrix::Bevel
