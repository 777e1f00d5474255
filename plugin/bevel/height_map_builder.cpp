#include "plugin/bevel/height_map_builder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

#include "glsl/fill_frag.h"
#include "glsl/jump_flood_frag.h"
#include "glsl/quad_vert.h"
#include "glsl/seed_frag.h"
#include "glsl/side_frag.h"
#include "glsl/side_shown_frag.h"
#include "plugin/bevel/flood_regions.h"
#include "plugin/bevel/frame_regions.h"
#include "plugin/bevel/pass_costs.h"
#include "plugin/bevel/pass_levels.h"
#include "plugin/gpu/fullscreen_quad.h"
#include "plugin/gpu/pass_work.h"
#include "plugin/gpu/render_frame.h"
#include "plugin/gpu/shader_text.h"
#include "plugin/gpu/stencil_marks.h"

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

// The uniforms of each family of programs, whichever of its variants uses them.
const std::vector<std::string> kSeedUniforms = {"t0", "mapSize", "hardLayer"};
const std::vector<std::string> kFloodUniforms = {"t0",     "viewSize",  "level",       "maxLevel",
                                                 "aspect", "distLimit", "layerPerMap", "sideAlpha"};
const std::vector<std::string> kSideUniforms = {"t0",    "mapSize",  "extrude", "center",
                                                "cells", "cellSize", "maxCells"};
const std::vector<std::string> kFillUniforms = {"value"};
const std::vector<std::string> kSideShownUniforms = {"t0", "cellSize"};

std::unique_ptr<OpenglShader> makePass(const std::string& fragmentText,
                                       const std::vector<std::string>& uniforms) {
  return std::make_unique<OpenglShader>(glsl::quad_vert, fragmentText, uniforms);
}

}  // namespace

HeightMapBuilder::HeightMapBuilder()
    : seedProgram_(makePass(glsl::seed_frag, kSeedUniforms)),
      seedAtTexelsProgram_(makePass(withDefine(glsl::seed_frag, "AT_TEXELS"), kSeedUniforms)),
      plainHeightProgram_(makePass(withDefine(glsl::seed_frag, "PLAIN_HEIGHT"), kSeedUniforms)),
      plainHeightAtTexelsProgram_(makePass(
          withDefine(withDefine(glsl::seed_frag, "PLAIN_HEIGHT"), "AT_TEXELS"), kSeedUniforms)),
      farSeedProgram_(makePass(withDefine(glsl::seed_frag, "FAR_SEED"), kSeedUniforms)),
      farSeedAtTexelsProgram_(makePass(
          withDefine(withDefine(glsl::seed_frag, "FAR_SEED"), "AT_TEXELS"), kSeedUniforms)),
      farPackedProgram_(makePass(withDefine(glsl::jump_flood_frag, "FAR_PACKED"), kFloodUniforms)),
      jumpFloodProgram_(makePass(glsl::jump_flood_frag, kFloodUniforms)),
      heightProgram_(makePass(withDefine(glsl::jump_flood_frag, "WRITE_HEIGHT"), kFloodUniforms)),
      blur_(std::make_unique<GaussianBlur>()),
      sideProgram_(makePass(glsl::side_frag, kSideUniforms)),
      fillProgram_(makePass(glsl::fill_frag, kFillUniforms)),
      sideShownProgram_(makePass(glsl::side_shown_frag, kSideShownUniforms)),
      sideShownAtTexelsProgram_(
          makePass(withDefine(glsl::side_shown_frag, "AT_TEXELS"), kSideShownUniforms)) {}

HeightMapBuilder::~HeightMapBuilder() {
  quad_.release();
  for (auto& area : floodAreas_) area->release();
  for (auto& area : farFloodAreas_) area->release();
  plainArea_.release();
  farSeedArea_.release();
  staleSeedArea_.release();
  for (auto& area : stalePackedAreas_) area.release();
  sideArea_.release();
  unblurredArea_.release();
  sideEmptyArea_.release();
  sideCells_.release();
  sideReadCells_.release();
  if (textures_[0] != 0) glDeleteTextures(4, textures_);
  seedProgram_.reset();
  seedAtTexelsProgram_.reset();
  plainHeightProgram_.reset();
  plainHeightAtTexelsProgram_.reset();
  farSeedProgram_.reset();
  farSeedAtTexelsProgram_.reset();
  farPackedProgram_.reset();
  jumpFloodProgram_.reset();
  heightProgram_.reset();
  sideProgram_.reset();
  fillProgram_.reset();
  sideShownProgram_.reset();
  sideShownAtTexelsProgram_.reset();
  blur_.reset();
}

void HeightMapBuilder::ensureTextures(RenderFrame& frame, const double (&size)[2],
                                      const int32_t (&reduced)[2], bool bothFull) {
  const bool sameSize = textures_[0] != 0 && reduced[0] == mapSize_[0] && reduced[1] == mapSize_[1];
  const double packed[2] = {static_cast<double>(packedColumns(reduced[0])), size[1]};
  if (sameSize) {
    // A whole second map serves a look that writes only its packed half as well: it is let go
    // after this frame's flood (dropSecondMap()), and the half is made after the frame's
    // readback (remakeSecondMap()), else here by the next frame.
    if (textures_[1] != 0 && (secondFull_ || !bothFull)) return;
    if (textures_[1] != 0) glDeleteTextures(1, &textures_[1]);
    textures_[1] = 0;
    try {
      textures_[1] = frame.createTexture(bothFull ? size : packed, true, false);
    } catch (...) {
      releaseMaps();
      throw;
    }
    secondFull_ = bothFull;
    return;
  }
  releaseMaps();
  // No name is kept until all three exist: a texture that cannot be made (its zeros cannot be
  // allocated) leaves neither a deleted name to be deleted again nor the new ones behind. The
  // blur's intermediate follows when a frame first blurs.
  GLuint made[3] = {0, 0, 0};
  try {
    made[0] = frame.createTexture(size, true, false);
    made[1] = frame.createTexture(bothFull ? size : packed, true, false);
    // One float a pixel: the seed's side and alpha for the last flood step (33 MB at 3840 x 2160),
    // two pixels a texel as the maps are packed.
    made[2] = frame.createTexture(packed, true, false, GL_RG32F);
  } catch (...) {
    glDeleteTextures(3, made);
    throw;
  }
  textures_[0] = made[0];
  textures_[1] = made[1];
  textures_[3] = made[2];
  secondFull_ = bothFull;
  mapSize_[0] = reduced[0];
  mapSize_[1] = reduced[1];
}

void HeightMapBuilder::dropSecondMap() {
  glDeleteTextures(1, &textures_[1]);
  textures_[1] = 0;
  secondFull_ = false;
}

void HeightMapBuilder::remakeSecondMap(RenderFrame& frame) {
  if (textures_[0] == 0 || textures_[1] != 0) return;
  const double packed[2] = {static_cast<double>(packedColumns(mapSize_[0])),
                            static_cast<double>(mapSize_[1])};
  try {
    textures_[1] = frame.createTexture(packed, true, false);
    secondFull_ = false;
  } catch (...) {
    textures_[1] = 0;
  }
}

void HeightMapBuilder::releaseMaps() {
  glDeleteTextures(4, textures_);
  std::fill(std::begin(textures_), std::end(textures_), 0);
  secondFull_ = false;
  mapSize_[0] = mapSize_[1] = 0;
}

GLuint HeightMapBuilder::ensureBlurIntermediate(RenderFrame& frame, const double (&size)[2]) {
  // Only the blur uses it: a frame without (the defaults, Extrude alone) does without it. Half a
  // map (66 MB at 3840 x 2160): the horizontal pass's red and green (the heights
  // and their continuation below the edge) of two rows a texel.
  if (textures_[2] == 0) {
    double packed[2];
    packedSize(size, packed);
    textures_[2] = frame.createTexture(packed, true, false);
  }
  return textures_[2];
}

void HeightMapBuilder::releaseBlurIntermediate() {
  if (textures_[2] != 0) glDeleteTextures(1, &textures_[2]);
  textures_[2] = 0;
}

void HeightMapBuilder::drawPass(RenderFrame& frame, OpenglShader& program, GLuint target,
                                GLuint source, const double (&size)[2], int32_t vertexCount,
                                const std::function<void(OpenglShader&)>& setUniforms,
                                GLuint secondTarget, bool marked) {
  if (vertexCount == 0) return;
  frame.beginRenderToTexture(target, size, 0, secondTarget, marked);
  program.useBuilt();
  program.enableAttribute3(0, 0, kQuadStride);
  program.enableAttribute2(1, kQuadUvOffset, kQuadStride);
  setUniforms(program);
  if (source != 0) program.setTexture("t0", GL_TEXTURE_2D, source, 0);
  drawWhereMarked(marked ? 1 : 0);
  glDrawArrays(GL_TRIANGLES, 0, vertexCount);
  drawWhereMarked(0);
  program.disableAttribute(0);
  program.disableAttribute(1);
  frame.endRenderToTexture();
}

void HeightMapBuilder::fill(RenderFrame& frame, GLuint texture, const double (&size)[2],
                            float value, const TileRegion& area, RectGeometry& geometry) {
  if (area.empty()) return;
  geometry.set(area.rects(), area.width(), area.height());
  const double values[4] = {value, value, 0, 0};
  drawPass(frame, *fillProgram_, texture, 0, size, geometry.vertexCount(),
           [&](OpenglShader& program) { program.setVec4("value", values); });
}

const FloodRegions& HeightMapBuilder::floodAreas(const AlphaBlocks& layerAlpha,
                                                 const int32_t (&reduced)[2], int32_t levels,
                                                 double readReach) {
  RegionsKey key{layerAlpha.blockFlags(),  {layerAlpha.width(), layerAlpha.height()},
                 {reduced[0], reduced[1]}, levels,
                 distanceLimit_,           readReach};
  if (regionsKey_ && *regionsKey_ == key) return regions_;
  // Forgotten until the rectangles are set: a failure between leaves nothing to be taken as kept.
  regionsKey_.reset();
  regions_ = floodRegions(layerAlpha, reduced, levels, distanceLimit_, readReach);
  const FloodRegions& regions = regions_;
  const int32_t packedWidth = packedColumns(reduced[0]);
  const int32_t last = floodSteps(levels);
  const auto isPacked = [&](size_t k) { return k < static_cast<size_t>(last); };
  while (floodAreas_.size() < regions.draws.size()) {
    floodAreas_.push_back(std::make_unique<RectGeometry>());
  }
  while (farFloodAreas_.size() < regions.farDraws.size()) {
    farFloodAreas_.push_back(std::make_unique<RectGeometry>());
  }
  for (size_t k = 0; k < regions.draws.size(); ++k) {
    if (isPacked(k)) {
      floodAreas_[k]->set(packedRects(regions.draws[k].rects()), packedWidth, reduced[1]);
      farFloodAreas_[k]->set(packedRects(regions.farDraws[k].rects()), packedWidth, reduced[1]);
    } else {
      floodAreas_[k]->set(regions.draws[k].rects(), reduced[0], reduced[1]);
    }
  }
  farSeedArea_.set(packedRects(regions.farSeed.rects()), packedWidth, reduced[1]);
  staleSeedArea_.set(packedRects(regions.staleSeed.rects()), packedWidth, reduced[1]);
  for (int32_t t = 0; t < 2; ++t) {
    stalePackedAreas_[t].set(packedRects(regions.stalePacked[t].rects()), packedWidth, reduced[1]);
  }
  plainArea_.set(regions.flat.rects(), reduced[0], reduced[1]);
  regionsKey_ = std::move(key);
  return regions_;
}

void HeightMapBuilder::build(RenderFrame& frame, GLuint inputTexture, const double (&viewSize)[2],
                             int32_t qualityScale, int32_t levels, double bevelEnd,
                             const double (&layerPixels)[2], double smooth, double extrude,
                             const double* extrudeCenter, bool hardEdgedLayer,
                             const AlphaBlocks& layerAlpha, const TileRegion* sideShown,
                             bool opaqueHidesSide) {
  side_ = 0;
  qualityScale_ = limitQualityScale(qualityScale);
  // Distances are measured in the layer's pixels at full resolution, whatever the maps' size
  // and the host's downsampling, so that the bevel keeps its shape in a preview.
  layerPerMap_[0] = qualityScale_ * layerPixels[0];
  layerPerMap_[1] = qualityScale_ * layerPixels[1];
  limit_ = bevelEnd;
  if (!(limit_ >= kSmallestDistanceLimit)) limit_ = kSmallestDistanceLimit;
  limit_ = std::min(limit_, kLargestDistanceLimit);
  // The reach in map pixels along the axis that has the most of them.
  distanceLimit_ = limit_ / std::min(layerPerMap_[0], layerPerMap_[1]);
  const double finest = std::min(layerPerMap_[0], layerPerMap_[1]);
  const double aspect[2] = {layerPerMap_[0] / finest, layerPerMap_[1] / finest};
  const double sigma[2] = {smooth / layerPixels[0], smooth / layerPixels[1]};
  const bool blurs = std::max(sigma[0], sigma[1]) >= 1.0;

  const std::array<int32_t, 2> reduced = reducedSize(viewSize[0], viewSize[1], qualityScale_);
  const int32_t reducedInts[2] = {reduced[0], reduced[1]};
  const double size[2] = {static_cast<double>(reduced[0]), static_cast<double>(reduced[1])};
  const double mapPixels = size[0] * size[1];
  // Only the blur and the side draw into the second map whole; the flood writes its packed half.
  const bool blurOrSide = blurs || extrude >= 1.0;
  ensureTextures(frame, size, reducedInts, blurOrSide);
  PassTimer& timer = frame.passTimer();

  // The seed and the flood run only where their result is read and can differ from the flat
  // heights: near the layer's edge and its alpha (the surface's neighbours, and the blur's).
  const double blurReach =
      std::max(blurSampleRadius(std::round(sigma[0])), blurSampleRadius(std::round(sigma[1])));
  const double readReach = kSurfaceReach + (blurs ? blurReach + 2.0 : 0.0);
  const FloodRegions& regions = floodAreas(layerAlpha, reducedInts, levels, readReach);
  const auto shareOf = [&](const TileRegion& region) {
    return static_cast<double>(region.pixels()) / mapPixels;
  };
  // The seed and the steps before the last draw packed maps: half the columns.
  const int32_t packedWidth = packedColumns(reduced[0]);
  const double packedMapSize[2] = {static_cast<double>(packedWidth), size[1]};
  const int32_t last = floodSteps(levels);
  // The seed writes the map that puts the last step's heights into A, whatever the count.
  current_ = last % 2;
  const auto isPacked = [&](size_t k) { return k < static_cast<size_t>(last); };
  // Packed draws are counted as their share of a whole map's pixels, whichever map they write:
  // B may be only the packed half.
  const GLuint wholeMap = textures_[0];
  const auto packedShareOf = [&](const TileRegion& region) {
    return static_cast<double>(packedRegionPixels(region)) / mapPixels;
  };
  const bool atTexels = qualityScale_ == 1;
  const GLuint sideAlpha = textures_[3];

  frame.pollAbort();
  {
    PassTimer::Scope timed(timer, Pass::Seed);
    const RectGeometry& area = *floodAreas_[0];
    // At the layer's own size the seed reads the layer at its texels' centres.
    OpenglShader& seed = atTexels ? *seedAtTexelsProgram_ : *seedProgram_;
    // Built with the seed, whether this frame needs it or not: a thread's programs are all made
    // by its first frames, not at whichever frame first leaves part of a map far from the edge.
    // One the driver refuses fails every frame alike, needed or not.
    (atTexels ? *plainHeightAtTexelsProgram_ : *plainHeightProgram_).useBuilt();
    farPackedProgram_->useBuilt();
    OpenglShader& farSeed = atTexels ? *farSeedAtTexelsProgram_ : *farSeedProgram_;
    farSeed.useBuilt();
    const auto setMapSize = [&](OpenglShader& program) {
      program.setVec2("mapSize", size[0], size[1]);
    };
    // The seed's region, and where the first step reads beyond it, get the far point; the
    // region also each pixel's side and alpha, which the last step reads.
    farSeedArea_.bind();
    drawPass(frame, farSeed, textures_[current_], inputTexture, packedMapSize,
             farSeedArea_.vertexCount(), setMapSize, sideAlpha);
    staleSeedArea_.bind();
    drawPass(frame, farSeed, textures_[current_], inputTexture, packedMapSize,
             staleSeedArea_.vertexCount(), setMapSize);
    area.bind();
    drawPass(
        frame, seed, textures_[current_], inputTexture, packedMapSize, area.vertexCount(),
        [&](OpenglShader& program) {
          program.setVec2("mapSize", size[0], size[1]);
          // A reduced map is sampled between the layer's pixels, which antialiases it.
          program.setFloat("hardLayer", hardEdgedLayer && atTexels ? 1.0f : 0.0f);
        },
        sideAlpha);
    if (timer.active()) {
      // A fragment for two pixels, written into the packed map (half its texture); the layer's
      // pixels of the region read once.
      const auto packedDraw = [&](const TileRegion& region, double fetches, double operations) {
        PassWork work =
            share(textureDraw(wholeMap, {}, fetches, operations), packedShareOf(region));
        work.bytesRead = shareOf(region) * textureBytes(inputTexture);
        return work;
      };
      timer.addWork(
          Pass::Seed,
          packedDraw(regions.draws[0], atTexels ? kSeedFetches : kSeedFetchesBetweenTexels,
                     atTexels ? kSeedOperations : kSeedOperationsBetweenTexels));
      for (const TileRegion* far : {&regions.farSeed, &regions.staleSeed}) {
        timer.addWork(Pass::Seed, packedDraw(*far, 2, 16));
      }
      // The sides' texture is packed: a share of the map's pixels is the same share of it.
      timer.addWork(Pass::Seed, share(textureDraw(sideAlpha, {}, 0, 2),
                                      shareOf(regions.draws[0]) + shareOf(regions.farSeed)));
    }
  }
  current_ = 1 - current_;

  std::optional<PassTimer::Scope> jumpFloodTime(std::in_place, timer, Pass::JumpFlood);
  // Step widths 2^(levels - 1) down to 1, which reach 2^levels - 1 pixels, at least the bevel's
  // end; then 2 and 1 again: with seeds on the edge itself, a few pixels would otherwise keep a
  // point up to 0.2 px farther than the nearest, enough to tilt the surface's normal by a degree
  // or two. The last step writes the heights.
  for (int32_t k = 1; k <= last; ++k) {
    frame.pollAbort();
    // What a packed step reads beyond what this frame's steps wrote gets the far point first:
    // in the first step's map before it, in the seed's once the first step has read it.
    if (k <= 2) {
      // Drawn, not cleared: llvmpipe held on to maps cleared in parts to a value other than 0,
      // past their deletion.
      const RectGeometry& stale = stalePackedAreas_[k % 2];
      stale.bind();
      drawPass(frame, *farPackedProgram_, textures_[current_], 0, packedMapSize,
               stale.vertexCount(), [](OpenglShader&) {});
    }
    if (k < last) {
      const RectGeometry& far = *farFloodAreas_[static_cast<size_t>(k)];
      far.bind();
      drawPass(frame, *farPackedProgram_, textures_[current_], 0, packedMapSize, far.vertexCount(),
               [](OpenglShader&) {});
      if (timer.active()) {
        timer.addWork(Pass::JumpFlood,
                      share(textureDraw(wholeMap, {}, 0, 1),
                            packedShareOf(regions.farDraws[static_cast<size_t>(k)])));
      }
    }
    const int32_t level = floodStepLevel(k, levels);
    OpenglShader& program = k == last ? *heightProgram_ : *jumpFloodProgram_;
    const RectGeometry& area = *floodAreas_[static_cast<size_t>(k)];
    area.bind();
    drawPass(frame, program, textures_[current_], textures_[1 - current_],
             k == last ? size : packedMapSize, area.vertexCount(), [&](OpenglShader& pass) {
               pass.setFloat("level", static_cast<float>(level));
               pass.setFloat("maxLevel", static_cast<float>(levels));
               pass.setVec2("viewSize", size[0], size[1]);
               pass.setVec2("aspect", aspect[0], aspect[1]);
               if (k == last) {
                 pass.setFloat("distLimit", static_cast<float>(limit_));
                 pass.setVec2("layerPerMap", layerPerMap_[0], layerPerMap_[1]);
                 pass.setTexture("sideAlpha", GL_TEXTURE_2D, sideAlpha, 1);
               }
             });
    if (k == last) {
      // Unbound again: llvmpipe held the sides, and with them more of the maps, past their
      // deletion at a new size while a unit no later pass uses kept them.
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, 0);
      glActiveTexture(GL_TEXTURE0);
    }
    if (timer.active()) {
      // A packed step draws one fragment for two pixels, fetching the three texels of each row
      // both share; the last one a fragment a pixel, fetching two texels a row and its side. A
      // packed map is half its texture.
      const TileRegion& region = regions.draws[static_cast<size_t>(k)];
      const bool packed = isPacked(static_cast<size_t>(k));
      const double fragments =
          static_cast<double>(packed ? packedRegionPixels(region) : region.pixels());
      const double fetches = k == last ? kLastFloodStepFetches : kJumpFloodFetches;
      const double operations = k == last ? kJumpFloodOperations : 2 * kJumpFloodOperations;
      PassWork work = share(textureDraw(wholeMap, {}, fetches, operations), fragments / mapPixels);
      work.bytesRead = shareOf(region) *
                       (textureBytes(wholeMap) * 0.5 + (k == last ? textureBytes(sideAlpha) : 0.0));
      timer.addWork(Pass::JumpFlood, work);
    }
    current_ = 1 - current_;
  }
  {
    plainArea_.bind();
    OpenglShader& plain = atTexels ? *plainHeightAtTexelsProgram_ : *plainHeightProgram_;
    drawPass(frame, plain, textures_[1 - current_], inputTexture, size, plainArea_.vertexCount(),
             [&](OpenglShader& program) { program.setVec2("mapSize", size[0], size[1]); });
    if (timer.active()) {
      timer.addWork(
          Pass::JumpFlood,
          share(textureDraw(textures_[1 - current_], {inputTexture}, 1, 8), shareOf(regions.flat)));
    }
  }
  jumpFloodTime.reset();
  // Its half is made after the frame's readback (remakeSecondMap()), not now: llvmpipe frees a
  // deleted texture only some draws later, and a half made now would be held beside the whole one.
  if (secondFull_ && !blurOrSide) dropSecondMap();

  if (blurs) {
    frame.pollAbort();
    PassTimer::Scope timed(timer, Pass::Blur);
    blur_->setSigma(sigma[0], sigma[1]);
    // Blurred only where a later pass reads the result: near the layer's alpha. Elsewhere the
    // heights the shape keeps are 0, as the fill after the blur leaves them (the blur works in
    // the destination's lower rows), and the layer's alpha too. The first (vertical) pass covers
    // what the second reads: the rows of the kept tiles, as far to either side as the second
    // pass's reads reach.
    const TileRegion kept = alphaRegion(layerAlpha, reducedInts, kSurfaceReach);
    TileRegion read = kept;
    read.grow(blur_->sampleRadius() + 2.0, 0.0);
    const bool everywhere = kept.full();
    const std::vector<PixelRect> keptRects = kept.rects();
    const std::vector<PixelRect> readRects = read.rects();
    // Bound first: the quad's buffer is made on its first bind.
    const GLuint quadArray = quad_.bind();
    blur_->run(frame, quadArray, quad_.vertexBuffer(), size, textures_[1 - current_],
               textures_[current_], ensureBlurIntermediate(frame, size),
               everywhere ? nullptr : &readRects, everywhere ? nullptr : &keptRects,
               textures_[1 - current_]);
    TileRegion unread = kept;
    unread.invert();
    fill(frame, textures_[current_], size, 0.0f, unread, unblurredArea_);
    if (timer.active()) {
      // The vertical pass into packed rows (a fragment for two pixels, every row it fetches
      // weighed for both), the horizontal pass from them into packed rows (a fragment for two
      // pixels), then the last pass, which reads them and the unblurred map. A share of the map's
      // pixels is the same share of the packed texels.
      const double columnFetches = blurColumnFetches(blur_->sampleRadiusY());
      const double rowFetches = blurRowFetches(blur_->sampleRadius());
      const double keptShare = shareOf(kept);
      PassWork column =
          share(textureDraw(textures_[current_], {}, columnFetches, 4 * columnFetches + 4),
                shareOf(read) / 2);
      column.bytesRead = shareOf(read) * textureBytes(textures_[1 - current_]);
      timer.addWork(Pass::Blur, column);
      // The intermediate holds half the map's texels, the destination's lower rows half its own.
      PassWork row =
          share(textureDraw(textures_[2], {}, rowFetches, 4 * rowFetches + 4), keptShare);
      row.bytesRead = keptShare * textureBytes(textures_[current_]) / 2;
      timer.addWork(Pass::Blur, row);
      timer.addWork(Pass::Blur,
                    share(textureDraw(textures_[current_], {textures_[2], textures_[1 - current_]},
                                      2, kBlurUnpackOperations),
                          keptShare));
    }
    current_ = 1 - current_;
  } else {
    releaseBlurIntermediate();
  }

  if (extrude >= 1.0) {
    frame.pollAbort();
    buildSide(frame, inputTexture, size, extrude, extrudeCenter, layerAlpha, sideShown,
              opaqueHidesSide);
  } else {
    sideCells_.release();
    sideReadCells_.release();
  }

  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace Kestrix::Bevel
