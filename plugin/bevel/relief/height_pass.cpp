/*
 * Draws the height map in two passes into the same target. The first is the flood's last step over
 * the tiles where the flood ran, reading the packed field and the seed's side-and-alpha map. The
 * second writes the flat heights over the area the flood left, sampled straight from the uploaded
 * layer. Both draw at the map's full size and report their work as the share of map pixels their
 * region covers, so both are timed and costed as part of the jump flood.
 */
#include "plugin/bevel/relief/height_pass.h"

#include "plugin/bevel/field/pass_levels.h"
#include "plugin/bevel/passes/executor.h"
#include "plugin/bevel/profiling/pass_costs.h"

using namespace gl33core;

namespace Kestrix::Bevel {

// The last flood step compares a pixel only with its direct neighbours, so one pixel each way is
// enough.
Apron heightApron() { return {1, 1}; }

void drawHeights(Executor& executor, DistanceField& field, const FieldMaps& maps,
                 const FieldFrame& f, const HeightFrame& h) {
  const FloodRegions& regions = field.currentRegions();
  const double size[2] = {static_cast<double>(f.mapSize[0]), static_cast<double>(f.mapSize[1])};
  const double mapPixels = size[0] * size[1];
  // The index of the final flood step for these levels; its region, step area and level all come
  // from this one index, so they stay consistent.
  const int32_t last = floodSteps(f.levels);
  const TileRegion& region = regions.draws[static_cast<size_t>(last)];
  executor.draw({.pass = kHeightPass,
                 .program = field.heightProgram(),
                 .target = h.target,
                 .targetSize = size,
                 .area = &field.stepArea(last),
                 .textures = {{"t0", h.field, 0}, {"sideAlpha", maps.sideAlpha, 1}},
                 .uniforms =
                     [&](OpenglShader& pass) {
                       pass.setFloat("level", static_cast<float>(floodStepLevel(last, f.levels)));
                       pass.setFloat("maxLevel", static_cast<float>(f.levels));
                       pass.setVec2("viewSize", size[0], size[1]);
                       pass.setVec2("mapOrigin", f.mapOrigin);
                       pass.setVec2("aspect", f.aspect[0], f.aspect[1]);
                       pass.setFloat("distLimit", static_cast<float>(h.limit));
                       pass.setVec2("layerPerMap", h.layerPerMap[0], h.layerPerMap[1]);
                     },
                 .work =
                     [&] {
                       // The work is the fraction of the map the last step's region covers: 250000
                       // pixels of a 1000 x 1000 map give 0.25.
                       const double share = static_cast<double>(region.pixels()) / mapPixels;
                       return floodStepWork(maps.maps[0], maps.sideAlpha, true, share, share);
                     }});
  executor.draw({.pass = kHeightPass,
                 .program = field.plainHeightProgram(f.atTexels),
                 .target = h.target,
                 .targetSize = size,
                 .area = &field.plainArea(),
                 .textures = {{"t0", f.layer, 0}},
                 .uniforms =
                     [&](OpenglShader& program) {
                       program.setVec2("mapOrigin", f.mapOrigin);
                       program.setVec2("inputOffset", f.inputOffset);
                       program.setFloat("scale", static_cast<float>(f.scale));
                     },
                 .work =
                     [&] {
                       // The flat heights are costed by the flat region's pixels over the whole
                       // map's.
                       return plainHeightWork(
                           h.target, f.layer,
                           static_cast<double>(regions.flat.pixels()) / mapPixels);
                     }});
}

}  // namespace Kestrix::Bevel
