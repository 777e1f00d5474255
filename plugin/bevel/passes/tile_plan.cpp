#include "plugin/bevel/passes/tile_plan.h"

#include <algorithm>
#include <cmath>

namespace Kestrix::Bevel {
namespace {

int32_t clampToInt(double v) {
  return static_cast<int32_t>(std::clamp(v, -1.0e9, 1.0e9));
}

}  // namespace

PixelRect grownWithin(const PixelRect& area, const Apron& apron, const PixelRect& within) {
  const double x = std::ceil(apron.x);
  const double y = std::ceil(apron.y);
  return {std::max(within.x0, clampToInt(area.x0 - x)), std::max(within.y0, clampToInt(area.y0 - y)),
          std::min(within.x1, clampToInt(area.x1 + x)), std::min(within.y1, clampToInt(area.y1 + y))};
}

std::vector<PixelRect> tilesOf(const PixelRect& area, int32_t side) {
  std::vector<PixelRect> tiles;
  if (side <= 0 || area.x1 <= area.x0 || area.y1 <= area.y0) return tiles;
  for (int64_t y = area.y0; y < area.y1; y += side) {
    for (int64_t x = area.x0; x < area.x1; x += side) {
      tiles.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y),
                       static_cast<int32_t>(std::min<int64_t>(x + side, area.x1)),
                       static_cast<int32_t>(std::min<int64_t>(y + side, area.y1))});
    }
  }
  return tiles;
}

int32_t tileSideFor(const PixelRect& area, const TileLimits& limits) {
  const int32_t alignment = std::max(limits.alignment, 1);
  const int32_t smallest = (kSmallestTile + alignment - 1) / alignment * alignment;
  const auto allFit = [&](int32_t side) {
    for (const PixelRect& tile : tilesOf(area, side)) {
      const PixelRect input = grownWithin(tile, limits.reach(tile), limits.input);
      if (!limits.fits(input.x1 - input.x0, input.y1 - input.y0)) return false;
    }
    return true;
  };
  int32_t side = std::max(area.x1 - area.x0, area.y1 - area.y0);
  if (limits.largestSide > 0 && side > limits.largestSide) {
    side = std::max(limits.largestSide / alignment * alignment, alignment);
  }
  while (!allFit(side) && side > smallest) {
    side = std::max((side / 2 + alignment - 1) / alignment * alignment, smallest);
  }
  return side;
}

}  // namespace Kestrix::Bevel
