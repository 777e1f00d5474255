#include "plugin/bevel/relief/height_map_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "plugin/bevel/field/pass_levels.h"
#include "plugin/bevel/passes/executor.h"
#include "plugin/bevel/regions/frame_regions.h"
#include "plugin/bevel/relief/height_pass.h"
#include "plugin/gpu/render_frame.h"

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

// Bevel End 0 would make the height pass divide by zero. A tiny positive limit keeps every
// height finite: a zero-width bevel becomes a step at the shape's edge.
constexpr double kSmallestDistanceLimit = 1.0 / 1024.0;
// An endless bevel (Bevel End at infinity, or past what a float holds) would hand the height
// pass an infinite limit; the largest float gives the same flat heights and stays finite.
constexpr double kLargestDistanceLimit = std::numeric_limits<float>::max();

// How far from a pixel of the frame the surface reads the map: a frame pixel around, the linear
// filter's pixel, and one to spare.
constexpr double kSurfaceReach = 4.0;

}  // namespace

HeightMapBuilder::HeightMapBuilder() = default;

HeightMapBuilder::~HeightMapBuilder() = default;

void HeightMapBuilder::ensureMaps(RenderFrame& frame, const double (&size)[2],
                                  const int32_t (&reduced)[2], bool bothFull) {
  const bool sameSize = maps_[0] && reduced[0] == mapSize_[0] && reduced[1] == mapSize_[1];
  const double packed[2] = {static_cast<double>(packedColumns(reduced[0])), size[1]};
  if (sameSize) {
    // A whole second map serves a look that writes only its packed half as well: it is let go
    // after this frame's flood, and the half is made after the frame's readback
    // (remakeSecondMap()), else here by the next frame.
    if (maps_[1] && (secondFull_ || !bothFull)) return;
    maps_[1].reset();
    try {
      maps_[1] = frame.createTexture(bothFull ? size : packed, true, false);
    } catch (...) {
      releaseMaps();
      throw;
    }
    secondFull_ = bothFull;
    return;
  }
  releaseMaps();
  // None is kept until all three exist: a texture that cannot be made leaves no half-made set
  // behind. The blur's intermediate follows when a frame first blurs.
  GlTexture first = frame.createTexture(size, true, false);
  GlTexture second = frame.createTexture(bothFull ? size : packed, true, false);
  // One float a pixel: the seed's side and alpha for the last flood step (33 MB at 3840 x 2160),
  // two pixels a texel as the maps are packed.
  GlTexture sides = frame.createTexture(packed, true, false, GL_RG32F);
  maps_[0] = std::move(first);
  maps_[1] = std::move(second);
  sideAlpha_ = std::move(sides);
  secondFull_ = bothFull;
  mapSize_[0] = reduced[0];
  mapSize_[1] = reduced[1];
}

void HeightMapBuilder::remakeSecondMap(RenderFrame& frame) {
  if (!maps_[0] || maps_[1]) return;
  const double packed[2] = {static_cast<double>(packedColumns(mapSize_[0])),
                            static_cast<double>(mapSize_[1])};
  try {
    maps_[1] = frame.createTexture(packed, true, false);
    secondFull_ = false;
  } catch (...) {
    // The next frame makes it, or reports why not.
  }
}

void HeightMapBuilder::releaseMaps() {
  maps_[0].reset();
  maps_[1].reset();
  sideAlpha_.reset();
  blurIntermediate_.reset();
  secondFull_ = false;
  mapSize_[0] = mapSize_[1] = 0;
}

GLuint HeightMapBuilder::blurIntermediate(RenderFrame& frame, const double (&size)[2]) {
  // Only the blur uses it: a frame without (the defaults, Extrude alone) does without it. Half a
  // map (66 MB at 3840 x 2160): the horizontal pass's red and green (the heights and their
  // continuation below the edge) of two rows a texel.
  if (!blurIntermediate_) {
    double packed[2];
    packedSize(size, packed);
    blurIntermediate_ = frame.createTexture(packed, true, false);
  }
  return blurIntermediate_.get();
}

void HeightMapBuilder::build(Executor& executor, const ReliefFrame& r) {
  RenderFrame& frame = executor.frame();
  side_ = 0;
  qualityScale_ = r.map.scale;
  // Distances are measured in the layer's pixels at full resolution, whatever the maps' size and
  // the host's downsampling, so that the bevel keeps its shape in a preview.
  const double layerPerMap[2] = {qualityScale_ * r.layerPixels[0],
                                 qualityScale_ * r.layerPixels[1]};
  double limit = r.bevelEnd;
  if (!(limit >= kSmallestDistanceLimit)) limit = kSmallestDistanceLimit;
  limit = std::min(limit, kLargestDistanceLimit);
  const double finest = std::min(layerPerMap[0], layerPerMap[1]);
  // The reach in map pixels along the axis that has the most of them.
  distanceLimit_ = limit / finest;
  const double sigma[2] = {r.smooth / r.layerPixels[0], r.smooth / r.layerPixels[1]};
  const bool blurs = std::max(sigma[0], sigma[1]) >= 1.0;
  const bool extrudes = r.extrude >= 1.0;

  const int32_t reduced[2] = {r.map.size[0], r.map.size[1]};
  const int32_t(&reducedInts)[2] = reduced;
  const double size[2] = {static_cast<double>(reduced[0]), static_cast<double>(reduced[1])};
  // Only the blur and the side draw into the second map whole; the flood writes its packed half.
  ensureMaps(frame, size, reducedInts, blurs || extrudes);

  // The seed and the flood run only where their result is read and can differ from the flat
  // heights: near the layer's edge and its alpha (the surface's neighbours, and the blur's).
  const double blurReach =
      std::max(blurSampleRadius(std::round(sigma[0])), blurSampleRadius(std::round(sigma[1])));
  const double readReach = kSurfaceReach + (blurs ? blurReach + 2.0 : 0.0);
  const AlphaBlocks& layerAlpha = *r.layerAlpha;
  field_.regions(layerAlpha, reducedInts, qualityScale_, r.levels, distanceLimit_, readReach);
  const FieldMaps maps{{maps_[0].get(), maps_[1].get()}, sideAlpha_.get()};
  FieldFrame field;
  field.layer = r.layer;
  field.mapSize[0] = reduced[0];
  field.mapSize[1] = reduced[1];
  field.levels = r.levels;
  field.atTexels = qualityScale_ == 1;
  field.hardEdgedLayer = r.hardEdgedLayer;
  field.mapOrigin[0] = r.map.origin[0];
  field.mapOrigin[1] = r.map.origin[1];
  field.inputOffset[0] = r.inputOffset[0];
  field.inputOffset[1] = r.inputOffset[1];
  field.scale = qualityScale_;
  field.aspect[0] = layerPerMap[0] / finest;
  field.aspect[1] = layerPerMap[1] / finest;
  // The seed writes the map that puts the last step's heights into the first, whatever the
  // count of steps.
  const int32_t fieldMap = field_.flood(executor, maps, field, floodSteps(r.levels) % 2);
  drawHeights(executor, field_, maps, field,
              {maps_[0].get(), maps.maps[fieldMap], limit, {layerPerMap[0], layerPerMap[1]}});
  current_ = 1;
  // Its half is made after the frame's readback (remakeSecondMap()), not now: llvmpipe frees a
  // deleted texture only some draws later, and a half made now would be held beside the whole one.
  if (secondFull_ && !(blurs || extrudes)) {
    maps_[1].reset();
    secondFull_ = false;
  }

  if (blurs) {
    blur_.setSigma(sigma[0], sigma[1]);
    // Blurred only where a later pass reads the result: near the layer's alpha. Elsewhere the
    // heights the shape keeps are 0, as the fill after the blur leaves them (the blur works in
    // the destination's lower rows), and the layer's alpha too. The first (vertical) pass covers
    // what the second reads: the rows of the kept tiles, as far to either side as the second
    // pass's reads reach.
    const TileRegion kept = alphaRegion(layerAlpha, reducedInts, qualityScale_, kSurfaceReach);
    TileRegion read = kept;
    read.grow(blur_.sampleRadius() + 2.0, 0.0);
    const bool everywhere = kept.full();
    const std::vector<PixelRect> keptRects = kept.rects();
    const std::vector<PixelRect> readRects = read.rects();
    const GLuint heights = maps_[1 - current_].get();
    blur_.run(executor, size, heights, maps_[current_].get(), blurIntermediate(frame, size),
              everywhere ? nullptr : &readRects, everywhere ? nullptr : &keptRects, heights);
    TileRegion unread = kept;
    unread.invert();
    fill_.fill(executor, kBlurPass, maps_[current_].get(), size, 0.0f, unread, unblurredArea_);
    current_ = 1 - current_;
  } else {
    blurIntermediate_.reset();
  }

  if (extrudes) {
    // Into the map the heights are not in: after the heights (and the blur's mask) no pass reads
    // it again.
    side_ = maps_[current_].get();
    SideFrame sideFrame;
    sideFrame.layer = r.layer;
    sideFrame.heights = maps_[1 - current_].get();
    sideFrame.side = side_;
    sideFrame.mapSize[0] = reduced[0];
    sideFrame.mapSize[1] = reduced[1];
    sideFrame.mapOrigin[0] = r.map.origin[0];
    sideFrame.mapOrigin[1] = r.map.origin[1];
    sideFrame.scale = qualityScale_;
    sideFrame.center[0] = r.extrudeCenter[0];
    sideFrame.center[1] = r.extrudeCenter[1];
    sideFrame.extrude = r.extrude;
    sideFrame.layerAlpha = &layerAlpha;
    sideFrame.shown = r.sideShown;
    sideFrame.opaqueHidesSide = r.opaqueHidesSide;
    sideFrame.atTexels = qualityScale_ == 1;
    sidePass_.run(executor, fill_, sideFrame);
  } else {
    sidePass_.release();
  }
  executor.pause();
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace Kestrix::Bevel
