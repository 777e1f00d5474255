// How a frame is cut into tiles: every pixel of the area in exactly one tile, each tile's input
// within the limits, and no more aprons than the limits need.
#include <gtest/gtest.h>

#include <vector>

#include "plugin/bevel/passes/tile_plan.h"

namespace Kestrix::Bevel {
namespace {

// A reach of `r` pixels around any tile; inputs of at most `most` pixels fit.
TileLimits limitsOf(double r, const PixelRect& input, double most, int32_t alignment = 1) {
  return {[r](const PixelRect&) {
            return Apron{r, r};
          },
          input, [most](int32_t w, int32_t h) { return static_cast<double>(w) * h <= most; },
          alignment};
}

TEST(TilePlanTest, TilesCoverTheAreaOnceAndTheirInputsFit) {
  const PixelRect area{-7, 3, 993, 517};
  const PixelRect input{-50, -40, 1100, 600};
  const TileLimits limits = limitsOf(37, input, 300.0 * 300.0, 3);
  const TileSize size = tileSizeFor(area, limits);
  EXPECT_EQ(size.width % 3, 0);
  EXPECT_EQ(size.height % 3, 0);
  std::vector<int> covered(static_cast<size_t>(1000) * 514, 0);
  for (const PixelRect& tile : tilesOf(area, size)) {
    const PixelRect in = grownWithin(tile, limits.reach(tile), input);
    EXPECT_LE(static_cast<double>(in.x1 - in.x0) * (in.y1 - in.y0), 300.0 * 300.0);
    for (int y = tile.y0; y < tile.y1; ++y) {
      for (int x = tile.x0; x < tile.x1; ++x) ++covered[(y - 3) * 1000 + (x + 7)];
    }
  }
  for (const int c : covered) ASSERT_EQ(c, 1);
}

TEST(TilePlanTest, TheFewestApronsThatFitAndTheSmallestWhenNothingDoes) {
  const PixelRect frame{0, 0, 3840, 2160};
  struct Case {
    const char* what;
    double most;
    TileSize expected;
  } cases[] = {
      {"the whole fits", 3840.0 * 2160.0, {3840, 2160}},
      // Two halves side by side, not four quarters: 1.06 times the frame's pixels, not 1.30.
      {"a little under the whole", 3840.0 * 2160.0 * 0.6, {1920, 2160}},
      {"nothing fits", 1000, {kSmallestTile, kSmallestTile}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TileSize size = tileSizeFor(frame, limitsOf(137, frame, c.most));
    EXPECT_EQ(size.width, c.expected.width);
    EXPECT_EQ(size.height, c.expected.height);
  }
}

}  // namespace
}  // namespace Kestrix::Bevel
