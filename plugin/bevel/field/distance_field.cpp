#include "plugin/bevel/field/distance_field.h"

#include <cmath>
#include <string>

#include "glsl/jump_flood_frag.h"
#include "glsl/quad_vert.h"
#include "glsl/seed_frag.h"
#include "plugin/bevel/field/pass_levels.h"
#include "plugin/bevel/passes/executor.h"
#include "plugin/bevel/profiling/pass_costs.h"
#include "plugin/gpu/shader_text.h"

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

// The uniforms of each family of programs, whichever of its variants uses them.
const std::vector<std::string> kSeedUniforms = {"t0", "mapOrigin", "inputOffset", "scale",
                                                "hardLayer"};
const std::vector<std::string> kFloodUniforms = {"t0",        "viewSize",    "mapOrigin",
                                                 "level",     "maxLevel",    "aspect",
                                                 "distLimit", "layerPerMap", "sideAlpha"};

std::unique_ptr<OpenglShader> makeProgram(const std::string& fragmentText,
                                          const std::vector<std::string>& uniforms) {
  return std::make_unique<OpenglShader>(glsl::quad_vert, fragmentText, uniforms);
}

std::string seedVariant(const char* define, bool atTexels) {
  std::string text = define != nullptr ? withDefine(glsl::seed_frag, define) : glsl::seed_frag;
  return atTexels ? withDefine(text, "AT_TEXELS") : text;
}

}  // namespace

Apron seedApron(int32_t qualityScale) {
  // A map pixel's 3 x 3 neighbourhood, each sample filtered from the layer's texels around it.
  const double reach = 2.0 * qualityScale + 1.0;
  return {reach, reach};
}

Apron floodApron(int32_t levels) {
  double widths = 0;
  for (int32_t step = 1; step <= floodSteps(levels); ++step) {
    widths += floodStepWidth(step, levels);
  }
  return {widths, widths};
}

DistanceField::DistanceField()
    : seedProgram_(makeProgram(seedVariant(nullptr, false), kSeedUniforms)),
      seedAtTexelsProgram_(makeProgram(seedVariant(nullptr, true), kSeedUniforms)),
      plainHeightProgram_(makeProgram(seedVariant("PLAIN_HEIGHT", false), kSeedUniforms)),
      plainHeightAtTexelsProgram_(makeProgram(seedVariant("PLAIN_HEIGHT", true), kSeedUniforms)),
      farSeedProgram_(makeProgram(seedVariant("FAR_SEED", false), kSeedUniforms)),
      farSeedAtTexelsProgram_(makeProgram(seedVariant("FAR_SEED", true), kSeedUniforms)),
      farPackedProgram_(
          makeProgram(withDefine(glsl::jump_flood_frag, "FAR_PACKED"), kFloodUniforms)),
      jumpFloodProgram_(makeProgram(glsl::jump_flood_frag, kFloodUniforms)),
      heightProgram_(
          makeProgram(withDefine(glsl::jump_flood_frag, "WRITE_HEIGHT"), kFloodUniforms)) {}

DistanceField::~DistanceField() = default;

const FloodRegions& DistanceField::regions(const AlphaBlocks& layerAlpha,
                                           const int32_t (&mapSize)[2], int32_t scale,
                                           int32_t levels, double distanceLimit, double readReach) {
  RegionsKey key{layerAlpha.blockFlags(),
                 {layerAlpha.width(), layerAlpha.height()},
                 {mapSize[0], mapSize[1]},
                 scale,
                 levels,
                 distanceLimit,
                 readReach};
  if (regionsKey_ && *regionsKey_ == key) return regions_;
  // Forgotten until the rectangles are set: a failure between leaves nothing to be taken as kept.
  regionsKey_.reset();
  regions_ = floodRegions(layerAlpha, mapSize, scale, levels, distanceLimit, readReach);
  const FloodRegions& regions = regions_;
  const int32_t packedWidth = packedColumns(mapSize[0]);
  const int32_t last = floodSteps(levels);
  const auto isPacked = [&](size_t k) { return k < static_cast<size_t>(last); };
  while (stepAreas_.size() < regions.draws.size()) {
    stepAreas_.push_back(std::make_unique<RectGeometry>());
  }
  while (farStepAreas_.size() < regions.farDraws.size()) {
    farStepAreas_.push_back(std::make_unique<RectGeometry>());
  }
  for (size_t k = 0; k < regions.draws.size(); ++k) {
    if (isPacked(k)) {
      stepAreas_[k]->set(packedRects(regions.draws[k].rects()), packedWidth, mapSize[1]);
      farStepAreas_[k]->set(packedRects(regions.farDraws[k].rects()), packedWidth, mapSize[1]);
    } else {
      stepAreas_[k]->set(regions.draws[k].rects(), mapSize[0], mapSize[1]);
    }
  }
  farSeedArea_.set(packedRects(regions.farSeed.rects()), packedWidth, mapSize[1]);
  staleSeedArea_.set(packedRects(regions.staleSeed.rects()), packedWidth, mapSize[1]);
  for (int32_t t = 0; t < 2; ++t) {
    stalePackedAreas_[t].set(packedRects(regions.stalePacked[t].rects()), packedWidth, mapSize[1]);
  }
  plainArea_.set(regions.flat.rects(), mapSize[0], mapSize[1]);
  regionsKey_ = std::move(key);
  return regions_;
}

int32_t DistanceField::flood(Executor& executor, const FieldMaps& maps, const FieldFrame& f,
                             int32_t first) {
  const FloodRegions& regions = regions_;
  const double mapPixels = static_cast<double>(f.mapSize[0]) * f.mapSize[1];
  const double size[2] = {static_cast<double>(f.mapSize[0]), static_cast<double>(f.mapSize[1])};
  // The seed and the steps before the last draw packed maps: half the columns.
  const double packedSize[2] = {static_cast<double>(packedColumns(f.mapSize[0])), size[1]};
  const auto shareOf = [&](const TileRegion& region) {
    return static_cast<double>(region.pixels()) / mapPixels;
  };
  // Packed draws are counted as their share of a whole map's pixels, whichever map they write:
  // the second may be only the packed half.
  const auto packedShareOf = [&](const TileRegion& region) {
    return static_cast<double>(packedRegionPixels(region)) / mapPixels;
  };
  const GLuint wholeMap = maps.maps[0];
  const int32_t last = floodSteps(f.levels);

  int32_t current = first;
  // Built with the seed, whether this frame needs them or not: a thread's programs are all made
  // by its first frames, not at whichever frame first leaves part of a map far from the edge.
  // One the driver refuses fails every frame alike, needed or not.
  plainHeightProgram(f.atTexels).useBuilt();
  farPackedProgram_->useBuilt();
  OpenglShader& farSeed = f.atTexels ? *farSeedAtTexelsProgram_ : *farSeedProgram_;
  farSeed.useBuilt();
  // At the layer's own size the seed reads the layer at its texels' centres.
  OpenglShader& seed = f.atTexels ? *seedAtTexelsProgram_ : *seedProgram_;
  const std::vector<TextureInput> layer = {{"t0", f.layer, 0}};
  const auto setMapSize = [&](OpenglShader& program) {
    program.setVec2("mapOrigin", f.mapOrigin);
    program.setVec2("inputOffset", f.inputOffset);
    program.setFloat("scale", static_cast<float>(f.scale));
  };
  // The seed's region, and where the first step reads beyond it, get the far point; the region
  // also each pixel's side and alpha, which the last step reads.
  executor.draw({.pass = kSeedPass,
                 .program = farSeed,
                 .target = maps.maps[current],
                 .targetSize = packedSize,
                 .second = maps.sideAlpha,
                 .area = &farSeedArea_,
                 .textures = layer,
                 .uniforms = setMapSize,
                 .work = [&] {
                   PassWork work = farSeedWork(wholeMap, f.layer, packedShareOf(regions.farSeed),
                                               shareOf(regions.farSeed));
                   const PassWork sides = sideAlphaWork(maps.sideAlpha, shareOf(regions.farSeed));
                   work.texels += sides.texels;
                   work.bytesWritten += sides.bytesWritten;
                   work.operations += sides.operations;
                   return work;
                 }});
  executor.draw({.pass = kSeedPass,
                 .program = farSeed,
                 .target = maps.maps[current],
                 .targetSize = packedSize,
                 .area = &staleSeedArea_,
                 .textures = layer,
                 .uniforms = setMapSize,
                 .work = [&] {
                   return farSeedWork(wholeMap, f.layer, packedShareOf(regions.staleSeed),
                                      shareOf(regions.staleSeed));
                 }});
  executor.draw({.pass = kSeedPass,
                 .program = seed,
                 .target = maps.maps[current],
                 .targetSize = packedSize,
                 .second = maps.sideAlpha,
                 .area = stepAreas_[0].get(),
                 .textures = layer,
                 .uniforms =
                     [&](OpenglShader& program) {
                       setMapSize(program);
                       // A reduced map is sampled between the layer's pixels, which antialiases
                       // it.
                       program.setFloat("hardLayer", f.hardEdgedLayer && f.atTexels ? 1.0f : 0.0f);
                     },
                 .work =
                     [&] {
                       PassWork work =
                           seedWork(wholeMap, f.layer, packedShareOf(regions.draws[0]),
                                    shareOf(regions.draws[0]),
                                    f.atTexels ? kSeedFetches : kSeedFetchesBetweenTexels,
                                    f.atTexels ? kSeedOperations : kSeedOperationsBetweenTexels);
                       const PassWork sides =
                           sideAlphaWork(maps.sideAlpha, shareOf(regions.draws[0]));
                       work.texels += sides.texels;
                       work.bytesWritten += sides.bytesWritten;
                       work.operations += sides.operations;
                       return work;
                     }});
  current = 1 - current;

  // Step widths 2^(levels - 1) down to 1, which reach 2^levels - 1 pixels, at least the bevel's
  // end; then 2 and 1 again: with seeds on the edge itself, a few pixels would otherwise keep a
  // point up to 0.2 px farther than the nearest, enough to tilt the surface's normal by a degree
  // or two. The last step writes the heights: it is the height pass's.
  const auto stepUniforms = [&](int32_t step) {
    return [&, step](OpenglShader& pass) {
      pass.setFloat("level", static_cast<float>(floodStepLevel(step, f.levels)));
      pass.setFloat("maxLevel", static_cast<float>(f.levels));
      pass.setVec2("viewSize", size[0], size[1]);
      pass.setVec2("mapOrigin", f.mapOrigin);
      pass.setVec2("aspect", f.aspect[0], f.aspect[1]);
    };
  };
  for (int32_t k = 1; k < last; ++k) {
    // What a packed step reads beyond what this frame's steps wrote gets the far point first: in
    // the first step's map before it, in the seed's once the first step has read it. Drawn, not
    // cleared: llvmpipe held on to maps cleared in parts to a value other than 0, past their
    // deletion.
    if (k <= 2) {
      executor.draw({.pass = kFloodStepPass,
                     .program = *farPackedProgram_,
                     .target = maps.maps[current],
                     .targetSize = packedSize,
                     .area = &stalePackedAreas_[k % 2]});
    }
    const size_t at = static_cast<size_t>(k);
    executor.draw(
        {.pass = kFloodStepPass,
         .program = *farPackedProgram_,
         .target = maps.maps[current],
         .targetSize = packedSize,
         .area = farStepAreas_[at].get(),
         .work = [&, at] { return farPointWork(wholeMap, packedShareOf(regions.farDraws[at])); }});
    executor.draw({.pass = kFloodStepPass,
                   .program = *jumpFloodProgram_,
                   .target = maps.maps[current],
                   .targetSize = packedSize,
                   .area = stepAreas_[at].get(),
                   .textures = {{"t0", maps.maps[1 - current], 0}},
                   .uniforms = stepUniforms(k),
                   .work = [&, at] {
                     return floodStepWork(wholeMap, maps.sideAlpha, false,
                                          packedShareOf(regions.draws[at]),
                                          shareOf(regions.draws[at]));
                   }});
    current = 1 - current;
  }
  return 1 - current;
}

}  // namespace Kestrix::Bevel
