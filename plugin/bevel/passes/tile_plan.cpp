/*
 * Plans how a frame's output area is cut into tiles. `tileSizeFor` searches row and column counts
 * for the equal tile size whose grown inputs all pass the limits' `fits` test and together cover
 * the fewest pixels. `tilesOf` cuts the area with that size, `largestInput` finds the biggest
 * grown input among the tiles, and `inputOfSize` places one fixed-size input around each tile's
 * needed rectangle. `grownWithin` is the step they share: it widens a rectangle by an apron and
 * clips it to a window.
 */
#include "plugin/bevel/passes/tile_plan.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kestrix::Bevel {
namespace {

// Bounds the value to ±1e9 before the cast, so a huge or infinite apron gives no out-of-range
// int32 conversion.
int32_t clampToInt(double v) { return static_cast<int32_t>(std::clamp(v, -1.0e9, 1.0e9)); }

}  // namespace

PixelRect grownWithin(const PixelRect& area, const Apron& apron, const PixelRect& within) {
  // Rounded out to whole pixels: an apron of 2.3 grows each side by 3.
  const double x = std::ceil(apron.x);
  const double y = std::ceil(apron.y);
  return {
      std::max(within.x0, clampToInt(area.x0 - x)), std::max(within.y0, clampToInt(area.y0 - y)),
      std::min(within.x1, clampToInt(area.x1 + x)), std::min(within.y1, clampToInt(area.y1 + y))};
}

std::vector<PixelRect> tilesOf(const PixelRect& area, TileSize size) {
  std::vector<PixelRect> tiles;
  if (size.width <= 0 || size.height <= 0 || area.x1 <= area.x0 || area.y1 <= area.y0) {
    return tiles;
  }
  // 64-bit counters, so `x + size.width` may pass the int32 limit without overflow; with width 64,
  // an area 0..150 gives 0..64, 64..128 and 128..150.
  for (int64_t y = area.y0; y < area.y1; y += size.height) {
    for (int64_t x = area.x0; x < area.x1; x += size.width) {
      tiles.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y),
                       static_cast<int32_t>(std::min<int64_t>(x + size.width, area.x1)),
                       static_cast<int32_t>(std::min<int64_t>(y + size.height, area.y1))});
    }
  }
  return tiles;
}

TileSize tileSizeFor(const PixelRect& area, const TileLimits& limits) {
  const int64_t alignment = std::max(limits.alignment, 1);
  // Rounds up to a multiple of the alignment: with alignment 8, 65 becomes 72.
  const auto alignedUp = [&](int64_t v) { return (v + alignment - 1) / alignment * alignment; };
  // `kSmallestTile` rounded up to the alignment, and a whole alignment when that is larger.
  const int64_t smallest = std::max<int64_t>(alignedUp(kSmallestTile), alignment);
  const int64_t width = area.x1 - area.x0;
  const int64_t height = area.y1 - area.y0;
  if (width <= 0 || height <= 0) return {};
  // Rounded down to the alignment but never below one alignment: largestSide 100 at alignment 16
  // gives 96; 0 lets the area's longer side bound it.
  const int64_t largest = limits.largestSide > 0
                              ? std::max(limits.largestSide / alignment * alignment, alignment)
                              : std::max(width, height);
  // The pixels the tiles' inputs take together; negative when one does not fit.
  const auto inputPixels = [&](TileSize size) {
    double pixels = 0;
    // Walks the same tiles `tilesOf` makes for this size, so the count matches what the frame
    // would render.
    for (int64_t y = area.y0; y < area.y1; y += size.height) {
      for (int64_t x = area.x0; x < area.x1; x += size.width) {
        const PixelRect tile{static_cast<int32_t>(x), static_cast<int32_t>(y),
                             static_cast<int32_t>(std::min<int64_t>(x + size.width, area.x1)),
                             static_cast<int32_t>(std::min<int64_t>(y + size.height, area.y1))};
        const PixelRect input = grownWithin(tile, limits.reach(tile), limits.input);
        // One tile whose input fails `fits` rules out the whole size.
        if (!limits.fits(input.x1 - input.x0, input.y1 - input.y0)) return -1.0;
        pixels += static_cast<double>(input.x1 - input.x0) * (input.y1 - input.y0);
      }
    }
    return pixels;
  };
  TileSize best;
  double bestPixels = -1;
  int64_t bestCount = 0;
  // More rows or columns than these would make tiles shorter than `smallest`.
  const int64_t mostRows = (height + smallest - 1) / smallest;
  const int64_t mostColumns = (width + smallest - 1) / smallest;
  for (int64_t rows = 1; rows <= mostRows; ++rows) {
    // The height is split evenly over the rows, then rounded up to the alignment and capped at the
    // area: 1000 in 3 rows at alignment 8 gives 334, rounded to 336.
    const int64_t tileHeight = std::min(alignedUp((height + rows - 1) / rows), height);
    if (tileHeight > largest) continue;
    // Past four times the best count, more tiles only add aprons.
    if (bestCount > 0 && rows > 4 * bestCount) break;
    for (int64_t columns = 1; columns <= mostColumns; ++columns) {
      const int64_t tileWidth = std::min(alignedUp((width + columns - 1) / columns), width);
      if (tileWidth > largest) continue;
      if (bestCount > 0 && rows * columns > 4 * bestCount) break;
      const TileSize size{static_cast<int32_t>(tileWidth), static_cast<int32_t>(tileHeight)};
      const double pixels = inputPixels(size);
      // A size that does not fit moves on to one more column; the first that fits ends this row
      // count.
      if (pixels < 0) continue;
      // Only strictly fewer pixels replace the best, so on a tie the fewer rows found first are
      // kept.
      if (bestPixels < 0 || pixels < bestPixels) {
        best = size;
        bestPixels = pixels;
        bestCount = rows * columns;
      }
      // More columns in this row count only add aprons.
      break;
    }
  }
  // Reached only when no tried size fit.
  if (bestPixels < 0) return {static_cast<int32_t>(smallest), static_cast<int32_t>(smallest)};
  return best;
}

TileSize largestInput(const std::vector<PixelRect>& tiles,
                      const std::function<Apron(const PixelRect&)>& reach,
                      const PixelRect& within) {
  TileSize largest;
  for (const PixelRect& tile : tiles) {
    // Width and height are maxima taken separately, so the result can be wider than one input and
    // taller than another.
    const PixelRect input = grownWithin(tile, reach(tile), within);
    largest.width = std::max(largest.width, input.x1 - input.x0);
    largest.height = std::max(largest.height, input.y1 - input.y0);
  }
  return largest;
}

namespace {

// Along one axis: from `n0` to `n1` needed, `size` wanted, within `w0` to `w1`.
std::pair<int32_t, int32_t> spanOfSize(int32_t n0, int32_t n1, int32_t size, int32_t w0, int32_t w1,
                                       int32_t alignment) {
  const int64_t a = std::max(alignment, 1);
  // The size rounded up to the alignment plus one alignment, capped at the window's length: 100 at
  // alignment 16 wants 128.
  const int64_t wanted = std::min<int64_t>((size + a - 1) / a * a + a, int64_t{w1} - w0);
  const auto alignedDown = [&](int64_t v) { return w0 + (v - w0) / a * a; };
  int64_t start = alignedDown(std::max<int64_t>(n0, w0));
  // Snapped onto the grid counted from `w0`, pulled back so the wanted span still ends inside the
  // window, never before `w0`: needed 950..990 in 0..1000 wanting 128 gives start 944, pulled back
  // to 864.
  start = std::max<int64_t>(w0, std::min(start, alignedDown(w1 - wanted)));
  // The end covers the wanted span where the window allows, and reaches `n1` when the needed span
  // is longer; in the example above it is 992.
  const int64_t end = std::max<int64_t>(std::min<int64_t>(start + wanted, w1), n1);
  return {static_cast<int32_t>(start), static_cast<int32_t>(end)};
}

}  // namespace

PixelRect inputOfSize(const PixelRect& needed, TileSize size, const PixelRect& within,
                      int32_t alignment) {
  const auto [x0, x1] =
      spanOfSize(needed.x0, needed.x1, size.width, within.x0, within.x1, alignment);
  const auto [y0, y1] =
      spanOfSize(needed.y0, needed.y1, size.height, within.y0, within.y1, alignment);
  return {x0, y0, x1, y1};
}

}  // namespace Kestrix::Bevel
