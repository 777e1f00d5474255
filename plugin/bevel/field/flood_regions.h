// Where the seed and each jump-flood step draw, and what the rest of the map gets instead: the
// flood runs only where its result is read and can differ from the flat heights.
#pragma once

#include <cstdint>
#include <vector>

#include "plugin/bevel/regions/tile_region.h"
#include "plugin/gpu/alpha_blocks.h"

namespace Kestrix::Bevel {

struct FloodRegions {
  // draws[0]: where the seed does its own work (its samples can meet an edge); draws[k]: where
  // flood step k runs, the last writing the heights.
  std::vector<TileRegion> draws;
  // farDraws[k]: where step k (before the last) writes the far point without the step's work, as
  // none of its candidates can hold a point there; draws[k] and farDraws[k] write what the step
  // would. Empty for the seed and the last step.
  std::vector<TileRegion> farDraws;
  // The rest of the seed's region: the far point from one sample.
  TileRegion farSeed{0, 0};
  // The rest of the map after the last step: the flat heights from one sample. Empty when the
  // last step covers the map.
  TileRegion flat{0, 0};
  // What the first step reads of the seed's map beyond the seed's region, where an earlier
  // frame's points must give way to the far point.
  TileRegion staleSeed{0, 0};
  // Per map texture (the seed's, the first step's): what the later steps read of it, packed,
  // beyond what the first step to write it packed wrote (the second, the first), where the far
  // point must stand instead of an earlier frame's points or the seed's.
  TileRegion stalePacked[2] = {TileRegion{0, 0}, TileRegion{0, 0}};
};

// The texels a row of `width` pixels takes packed, two pixels a texel.
inline int32_t packedColumns(int32_t width) { return (width + 1) / 2; }
// `rects` of a map in pixels as the texels of its packed form, two pixels a texel (2i and 2i + 1
// in texel i): the texels holding any of their pixels.
std::vector<PixelRect> packedRects(const std::vector<PixelRect>& rects);
// The texels of the packed form of `region`.
int64_t packedRegionPixels(const TileRegion& region);

// The regions of a map of `mapSize` for `levels` levels: the pixels within `distanceLimit` (map
// pixels) of the layer's edge and within `readReach` of its alpha, grown for each draw by the
// widths of the steps still to come, and each step's kept within the widths of the steps so far
// of the edge.
FloodRegions floodRegions(const AlphaBlocks& layer, const int32_t (&mapSize)[2], int32_t scale,
                          int32_t levels, double distanceLimit, double readReach);

}  // namespace Kestrix::Bevel
