// Turns the input layer's alpha into the reduced-size maps the surface shades: a jump-flood
// distance field, the bevel height map (optionally blurred) and the extrusion side.
#pragma once

#include <glbinding/gl33core/gl.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "plugin/bevel/flood_regions.h"
#include "plugin/bevel/gaussian_blur.h"
#include "plugin/bevel/tile_region.h"
#include "plugin/gpu/alpha_blocks.h"
#include "plugin/gpu/byte_texture.h"
#include "plugin/gpu/opengl_shader.h"
#include "plugin/gpu/quad_geometry.h"
#include "plugin/gpu/rect_geometry.h"

namespace Kestrix::Bevel {

class RenderFrame;

class HeightMapBuilder {
 public:
  // Creates the programs without building them: no OpenGL call until the first build().
  HeightMapBuilder();
  // Needs the context that built (or one sharing with it) current, unless nothing was built.
  ~HeightMapBuilder();
  HeightMapBuilder(const HeightMapBuilder&) = delete;
  HeightMapBuilder& operator=(const HeightMapBuilder&) = delete;

  // Seed and levels + 2 jump-flood passes at the reduced size, the last writing the heights,
  // then the blur when smooth >= 1 (held inside the layer's shape) and the side when
  // extrude >= 1, drawn through `frame`. `hardEdgedLayer`: every edge of the input is hard, and the
  // field keeps to the centres of the transparent pixels beside it (at the layer's own size).
  // `layerAlpha` says where the layer holds what: the passes draw only where it can change their
  // result (all of the map while it is unknown); the side only within `sideShown` when given: the
  // map's tiles the side's surface reads where the side can show. `opaqueHidesSide`: the bevel
  // over the side keeps the layer's alpha, and its surface shades the side only where the layer
  // is not opaque; at the layer's own size the side is then drawn only where that surface reads
  // it (the rest of its tiles holds what the map held). Expects the frame's top render target
  // bound, and leaves it bound again with the full-size viewport.
  // `bevelEnd` and `smooth` are in the layer's pixels at full resolution, of which one pixel of
  // the layer as delivered spans `layerPixels` along x and along y.
  void build(RenderFrame& frame, gl::GLuint inputTexture, const double (&viewSize)[2],
             int32_t qualityScale, int32_t levels, double bevelEnd, const double (&layerPixels)[2],
             double smooth, double extrude, const double* extrudeCenter, bool hardEdgedLayer,
             const AlphaBlocks& layerAlpha, const TileRegion* sideShown = nullptr,
             bool opaqueHidesSide = false);

  // Makes the packed second map a look without blur or side let go of after its flood, once
  // the frame's last pass has read back: llvmpipe has freed the whole one by then, and the next
  // frame's flood finds it made. Nothing on failure: the next frame makes it, or reports why not.
  void remakeSecondMap(RenderFrame& frame);

  // The latest height map (blurred when the blur ran).
  gl::GLuint heightTexture() const { return textures_[1 - current_]; }
  // The side of the last build when it drew one (the map the heights are not in), else 0.
  gl::GLuint sideTexture() const { return side_; }

  // The map's tiles the last build's side pass drew; the side is empty elsewhere.
  const TileRegion& sideTiles() const { return sideRegion_; }

  int32_t qualityScale() const { return qualityScale_; }
  const int32_t (&mapSize() const)[2] { return mapSize_; }
  // The bevel's reach in map pixels, along the axis that has the most of them.
  double distanceLimit() const { return distanceLimit_; }
  const GaussianBlur& blur() const { return *blur_; }

 private:
  // The maps at `reduced`; the second as wide as the first only when `bothFull` (the blur or the
  // side draws into it), else only the packed half the flood writes there.
  void ensureTextures(RenderFrame& frame, const double (&size)[2], const int32_t (&reduced)[2],
                      bool bothFull);
  // The regions of the seed and the flood steps, their rectangles set in the areas below: worked
  // out again only when what they follow changed (at 3840 x 2160 they take 10 ms of the CPU).
  const FloodRegions& floodAreas(const AlphaBlocks& layerAlpha, const int32_t (&reduced)[2],
                                 int32_t levels, double readReach);
  // The second map, once a look no longer needs it whole and the flood is done with it.
  void dropSecondMap();
  void releaseMaps();
  gl::GLuint ensureBlurIntermediate(RenderFrame& frame, const double (&size)[2]);
  void releaseBlurIntermediate();
  // Runs `program` over the first `vertexCount` vertices of the bound geometry (none: no call)
  // in `target`, `source` on unit 0 as t0; `setUniforms` is called between useBuilt() and the draw.
  // With `secondTarget`, also into that at colour attachment 1; `marked`: only where the frame's
  // stencil holds 1.
  void drawPass(RenderFrame& frame, OpenglShader& program, gl::GLuint target, gl::GLuint source,
                const double (&size)[2], int32_t vertexCount,
                const std::function<void(OpenglShader&)>& setUniforms, gl::GLuint secondTarget = 0,
                bool marked = false);
  // The side pass into the map the heights are not in, and what it needs (see build()).
  void buildSide(RenderFrame& frame, gl::GLuint inputTexture, const double (&size)[2],
                 double extrude, const double* extrudeCenter, const AlphaBlocks& layerAlpha,
                 const TileRegion* sideShown, bool opaqueHidesSide);
  // Sets the tiles of `area` in `texture` to (value, value, 0, 0). `geometry` holds the
  // rectangles between frames: each caller has its own, uploaded only when its area changes.
  void fill(RenderFrame& frame, gl::GLuint texture, const double (&size)[2], float value,
            const TileRegion& area, RectGeometry& geometry);

  // What the last regions were worked out from: the layer's blocks and the flood's reach.
  struct RegionsKey {
    std::vector<uint8_t> blocks;
    int32_t layerSize[2];
    int32_t mapSize[2];
    int32_t levels;
    double distanceLimit;
    double readReach;
    bool operator==(const RegionsKey&) const = default;
  };
  std::optional<RegionsKey> regionsKey_;
  FloodRegions regions_;
  QuadGeometry quad_;
  // Where the seed and each flood step run: the first for the seed, one for each step.
  std::vector<std::unique_ptr<RectGeometry>> floodAreas_;
  std::vector<std::unique_ptr<RectGeometry>> farFloodAreas_;  // a step's far point, without it
  RectGeometry plainArea_;            // the rest of the map, far from every edge
  RectGeometry farSeedArea_;          // where the seed runs but no edge can be
  RectGeometry staleSeedArea_;        // read by the first step beyond the seed's region
  RectGeometry stalePackedAreas_[2];  // per map: read packed beyond the steps' first packed writes
  RectGeometry sideArea_;
  RectGeometry unblurredArea_;  // the map's tiles the blur leaves
  RectGeometry sideEmptyArea_;  // the side's tiles no ray meets
  TileRegion sideRegion_{0, 0};
  // Map pixels a side cell spans: where in the map a ray's samples can read anything but 0.
  static constexpr int32_t kSideCell = 8;
  ByteTexture sideCells_;
  // At a reduced size, the cells of the map the side's surface reads where the side can show.
  ByteTexture sideReadCells_;
  std::unique_ptr<OpenglShader> seedProgram_;
  std::unique_ptr<OpenglShader> seedAtTexelsProgram_;  // for maps at the layer's own size
  std::unique_ptr<OpenglShader> plainHeightProgram_;   // heights far from every edge
  std::unique_ptr<OpenglShader> plainHeightAtTexelsProgram_;
  std::unique_ptr<OpenglShader> farSeedProgram_;  // the seed where no edge can be
  std::unique_ptr<OpenglShader> farSeedAtTexelsProgram_;
  std::unique_ptr<OpenglShader> farPackedProgram_;  // the far point in both slots
  std::unique_ptr<OpenglShader> jumpFloodProgram_;  // the levels between, packed to packed
  std::unique_ptr<OpenglShader> heightProgram_;     // the last jump-flood level, writing heights
  std::unique_ptr<GaussianBlur> blur_;
  std::unique_ptr<OpenglShader> sideProgram_;
  std::unique_ptr<OpenglShader> fillProgram_;
  std::unique_ptr<OpenglShader> sideShownProgram_;  // marks where the side is read
  std::unique_ptr<OpenglShader> sideShownAtTexelsProgram_;
  int32_t qualityScale_ = 1;
  int32_t mapSize_[2] = {0, 0};
  double distanceLimit_ = 0;
  double limit_ = 0;                // the same in the layer's pixels at full resolution
  double layerPerMap_[2] = {1, 1};  // those pixels one map pixel spans, along x and y
  // A, B (ping-pong), the blur's intermediate, the seed's side and alpha (signed, one float).
  // The last flood step always writes A: B is otherwise written only packed, and only a look
  // that blurs or extrudes needs it whole (66 MB more at 3840 x 2160).
  gl::GLuint textures_[4] = {0, 0, 0, 0};
  bool secondFull_ = false;
  int32_t current_ = 0;  // index into A, B of the next ping-pong target
  gl::GLuint side_ = 0;  // A or B, when the last build drew a side
};

}  // namespace Kestrix::Bevel
