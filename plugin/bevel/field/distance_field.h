// The distance field, the first stage of the relief: the seed pass places a point on the layer's
// edge in every pixel the edge crosses, and the jump flood's steps carry the nearest point to
// every pixel of the reduced maps, packed two pixels a texel. The passes run only where their
// result is read and can differ from the flat heights (flood_regions.h). The last step, which
// turns the field into heights, is the height pass (relief/height_pass.h).
#pragma once

#include <glbinding/gl33core/gl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "plugin/bevel/field/flood_regions.h"
#include "plugin/bevel/passes/pass.h"
#include "plugin/gpu/alpha_blocks.h"
#include "plugin/gpu/opengl_shader.h"
#include "plugin/gpu/rect_geometry.h"

namespace Kestrix::Bevel {

class Executor;

inline constexpr PassDecl kSeedPass{"the seed of the distance field", Pass::Seed};
inline constexpr PassDecl kFloodStepPass{"a step of the jump flood", Pass::JumpFlood};

// The seed reads a 3 x 3 neighbourhood of the layer around each pixel; a step of width w reads w
// pixels each way; the whole flood, the widths of all its steps.
Apron seedApron(int32_t qualityScale);
Apron floodApron(int32_t levels);

// The maps a frame's field is made in: the ping-pong pair (the second may hold only its packed
// half), and each pixel's side and alpha, packed, for the height pass.
struct FieldMaps {
  gl::GLuint maps[2] = {0, 0};
  gl::GLuint sideAlpha = 0;
};

struct FieldFrame {
  gl::GLuint layer = 0;  // the uploaded layer, its alpha in r
  int32_t mapSize[2] = {0, 0};
  // Where this frame's maps and layer lie (frame_window.h), counted from the layer's corner: its
  // first map pixel, its layer's first pixel, and the layer's pixels a map pixel spans.
  int32_t mapOrigin[2] = {0, 0};
  int32_t inputOffset[2] = {0, 0};
  int32_t scale = 1;
  int32_t levels = 0;
  bool atTexels = false;  // the maps are at the layer's own size
  bool hardEdgedLayer = false;
  double aspect[2] = {1, 1};  // map pixels weighed as the layer's pixels they span
};

class DistanceField {
 public:
  // Creates the programs without building them: no OpenGL call until the first flood.
  DistanceField();
  ~DistanceField();
  DistanceField(const DistanceField&) = delete;
  DistanceField& operator=(const DistanceField&) = delete;

  // The regions of the seed and the flood steps, their rectangles set: worked out again only when
  // what they follow changed (at 3840 x 2160 they take 10 ms of the CPU).
  const FloodRegions& regions(const AlphaBlocks& layerAlpha, const int32_t (&mapSize)[2],
                              int32_t scale, int32_t levels, double distanceLimit,
                              double readReach);
  // The regions regions() last set.
  const FloodRegions& currentRegions() const { return regions_; }
  // The seed into maps[first], then every step but the last, each into the other map. Returns
  // the index of the map the last step reads. Needs regions() called for this frame.
  int32_t flood(Executor& executor, const FieldMaps& maps, const FieldFrame& frame, int32_t first);

  // Where step `step` draws (the last: the heights), in its map's pixels (packed before the
  // last), and where no edge is near enough for the flood to run at all.
  const RectGeometry& stepArea(int32_t step) const {
    return *stepAreas_[static_cast<size_t>(step)];
  }
  const RectGeometry& plainArea() const { return plainArea_; }

  // The programs the flood's last step and the flat heights use, made here with the rest.
  OpenglShader& heightProgram() { return *heightProgram_; }
  OpenglShader& plainHeightProgram(bool atTexels) {
    return atTexels ? *plainHeightAtTexelsProgram_ : *plainHeightProgram_;
  }

 private:
  // What the last regions were worked out from: the layer's blocks and the flood's reach.
  struct RegionsKey {
    std::vector<uint8_t> blocks;
    int32_t layerSize[2];
    int32_t mapSize[2];
    int32_t scale;
    int32_t levels;
    double distanceLimit;
    double readReach;
    bool operator==(const RegionsKey&) const = default;
  };
  std::optional<RegionsKey> regionsKey_;
  FloodRegions regions_;
  // Where the seed and each flood step run: the first for the seed, one for each step.
  std::vector<std::unique_ptr<RectGeometry>> stepAreas_;
  std::vector<std::unique_ptr<RectGeometry>> farStepAreas_;  // a step's far point, without it
  RectGeometry plainArea_;            // the rest of the map, far from every edge
  RectGeometry farSeedArea_;          // where the seed runs but no edge can be
  RectGeometry staleSeedArea_;        // read by the first step beyond the seed's region
  RectGeometry stalePackedAreas_[2];  // per map: read packed beyond the steps' first packed writes
  std::unique_ptr<OpenglShader> seedProgram_;
  std::unique_ptr<OpenglShader> seedAtTexelsProgram_;  // for maps at the layer's own size
  std::unique_ptr<OpenglShader> plainHeightProgram_;   // heights far from every edge
  std::unique_ptr<OpenglShader> plainHeightAtTexelsProgram_;
  std::unique_ptr<OpenglShader> farSeedProgram_;  // the seed where no edge can be
  std::unique_ptr<OpenglShader> farSeedAtTexelsProgram_;
  std::unique_ptr<OpenglShader> farPackedProgram_;  // the far point in both slots
  std::unique_ptr<OpenglShader> jumpFloodProgram_;  // the levels between, packed to packed
  std::unique_ptr<OpenglShader> heightProgram_;     // the last level, writing heights
};

}  // namespace Kestrix::Bevel
