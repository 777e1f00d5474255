#include "plugin/bevel/field/flood_regions.h"

#include <algorithm>

#include "plugin/bevel/field/pass_levels.h"
#include "plugin/bevel/regions/frame_regions.h"

namespace Kestrix::Bevel {
namespace {

// How much farther than the distance limit from an edge pixel the flood still runs: an edge
// point lies within a pixel of the pixel it was seeded from, and a few more keep rounding out.
constexpr double kEdgeSlack = 5.0;

// The pixels of [0, size) whose candidate at `shift` (clamped to the map, as a step clamps it)
// lies in [from, to).
void candidatesFrom(int32_t from, int32_t to, int32_t shift, int32_t size, int32_t& first,
                    int32_t& last) {
  first = from - shift;
  last = to - shift;
  // Beyond the map's edge a candidate is the edge pixel.
  if (shift > 0 && to == size) last = size;
  if (shift < 0 && from == 0) first = 0;
  first = std::max(first, 0);
  last = std::min(last, size);
}

// The tiles holding a pixel one of whose nine candidates at step `width` lies in a tile `from`
// marks: where the step can find a point if only those tiles hold one.
TileRegion jumpedTo(const TileRegion& from, int32_t width) {
  TileRegion to(from.width(), from.height());
  constexpr int32_t kTile = TileRegion::kTileSize;
  for (int32_t row = 0; row < from.rows(); ++row) {
    for (int32_t column = 0; column < from.columns(); ++column) {
      if (!from.marked(column, row)) continue;
      const PixelRect tile = from.tileRect(column, row);
      for (int32_t dy = -1; dy <= 1; ++dy) {
        int32_t y0 = 0, y1 = 0;
        candidatesFrom(tile.y0, tile.y1, dy * width, from.height(), y0, y1);
        for (int32_t dx = -1; dx <= 1; ++dx) {
          int32_t x0 = 0, x1 = 0;
          candidatesFrom(tile.x0, tile.x1, dx * width, from.width(), x0, x1);
          if (x0 >= x1 || y0 >= y1) continue;
          for (int32_t r = y0 / kTile; r <= (y1 - 1) / kTile; ++r) {
            for (int32_t c = x0 / kTile; c <= (x1 - 1) / kTile; ++c) to.mark(c, r);
          }
        }
      }
    }
  }
  return to;
}

}  // namespace

std::vector<PixelRect> packedRects(const std::vector<PixelRect>& rects) {
  std::vector<PixelRect> packed;
  packed.reserve(rects.size());
  for (const PixelRect& r : rects) packed.push_back({r.x0 / 2, r.y0, packedColumns(r.x1), r.y1});
  return packed;
}

int64_t packedRegionPixels(const TileRegion& region) {
  int64_t sum = 0;
  for (const PixelRect& r : packedRects(region.rects())) {
    sum += static_cast<int64_t>(r.x1 - r.x0) * (r.y1 - r.y0);
  }
  return sum;
}

FloodRegions floodRegions(const AlphaBlocks& layer, const int32_t (&mapSize)[2], int32_t scale,
                          int32_t levels, double distanceLimit, double readReach) {
  // A pixel farther than the distance limit from every edge point has the capped height wherever
  // the flood finds its point, and a nearer one's result depends only on the pixels the steps
  // after each one reach from it. Of those within the limit, only the ones whose heights a later
  // pass reads count: near the layer's alpha. Elsewhere only the continuation below the edge
  // differs from the flat heights, and no pass reads it there.
  const int32_t last = floodSteps(levels);
  std::vector<double> widthsAfter(static_cast<size_t>(last) + 1, 0.0);
  for (int32_t k = last - 1; k >= 0; --k) {
    widthsAfter[static_cast<size_t>(k)] =
        widthsAfter[static_cast<size_t>(k) + 1] + floodStepWidth(k + 1, levels);
  }
  const TileRegion edges = edgeTiles(layer, mapSize, scale);
  TileRegion needed = withinReach(edges, distanceLimit + kEdgeSlack);
  needed.keepWhere(alphaRegion(layer, mapSize, scale, readReach));

  FloodRegions regions;
  // Step 1 reads the seed's map; step k >= 2 the packed map (k - 1) % 2 (0: the seed's, which
  // step 2 first wrote packed; 1: the one step 1 wrote).
  TileRegion seedWritten(mapSize[0], mapSize[1]);
  TileRegion seedRead(mapSize[0], mapSize[1]);
  TileRegion firstPacked[2] = {TileRegion(mapSize[0], mapSize[1]),
                               TileRegion(mapSize[0], mapSize[1])};
  TileRegion reads[2] = {TileRegion(mapSize[0], mapSize[1]), TileRegion(mapSize[0], mapSize[1])};
  // Points start at the edge pixels only, and step k moves one at most its width along x and
  // along y: before it, no pixel farther from every edge than the widths of the steps so far
  // holds one, and the step there can only find none.
  double widthsSoFar = 0;
  for (int32_t k = 0; k <= last; ++k) {
    TileRegion region = needed;
    region.grow(widthsAfter[static_cast<size_t>(k)]);
    if (k >= 1) {
      widthsSoFar += floodStepWidth(k, levels);
      region.keepWhere(withinReach(edges, widthsSoFar));
    }
    if (k == 0) seedWritten = region;
    if (k == 1 || k == 2) firstPacked[k % 2] = region;
    if (k >= 1) {
      TileRegion read = region;
      read.grow(floodStepWidth(k, levels));
      (k == 1 ? seedRead : reads[(k - 1) % 2]).add(read);
    }
    if (k == 0) {
      regions.farSeed = region;
      regions.farSeed.remove(edges);
      region.keepWhere(edges);
    }
    if (k == last && !region.full()) {
      regions.flat = region;
      regions.flat.invert();
    }
    regions.draws.push_back(std::move(region));
  }
  // Of the steps before the last, each finds no point where none of its candidates can hold one
  // (the seed's points are only in its region): there the far point is written without a step.
  TileRegion reached = regions.draws[0];
  regions.farDraws.assign(regions.draws.size(), TileRegion(mapSize[0], mapSize[1]));
  for (int32_t k = 1; k < last; ++k) {
    reached = jumpedTo(reached, static_cast<int32_t>(floodStepWidth(k, levels)));
    TileRegion& draw = regions.draws[static_cast<size_t>(k)];
    regions.farDraws[static_cast<size_t>(k)] = draw;
    regions.farDraws[static_cast<size_t>(k)].remove(reached);
    draw.keepWhere(reached);
  }
  seedRead.remove(seedWritten);
  regions.staleSeed = std::move(seedRead);
  for (int32_t t = 0; t < 2; ++t) {
    reads[t].remove(firstPacked[t]);
    regions.stalePacked[t] = std::move(reads[t]);
  }
  return regions;
}

}  // namespace Kestrix::Bevel
