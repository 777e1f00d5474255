// Regions of tiles: how far a grown region reaches, and that its rectangles and the rest's
// cover the area exactly once, clipped at its last partial tiles.
#include <gtest/gtest.h>

#include <vector>

#include "plugin/bevel/regions/tile_region.h"

using Kestrix::Bevel::PixelRect;
using Kestrix::Bevel::TileRegion;

namespace {

// Tests TileRegion, a grid of kTile-sized tiles over a pixel area whose last column and row may be
// partial. Growing one marked tile must mark a square of whole tiles around it, and the marked and
// unmarked rectangles together must cover each pixel once with no overhang. A region built full
// must be one rectangle, and growing an empty one must leave it empty.
constexpr int kTile = TileRegion::kTileSize;

TEST(TileRegion, GrowsByWholeTilesAlongXAndY) {
  struct Case {
    double pixels;
    // The expected reach is pixels divided by kTile, rounded up; for example, kTile + 1 gives 2.
    // 1e300 gives 99, which covers the whole 20 by 12 grid.
    int reach;  // tiles from the marked one, along x and along y alike
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{kTile, 1}, Case{kTile + 1.0, 2},
                       Case{3.5 * kTile, 4}, Case{1e300, 99}}) {
    TileRegion region(20 * kTile, 12 * kTile - 5);
    region.mark(9, 5);
    region.grow(c.pixels);
    for (int r = 0; r < region.rows(); ++r) {
      for (int col = 0; col < region.columns(); ++col) {
        const bool within = std::abs(col - 9) <= c.reach && std::abs(r - 5) <= c.reach;
        ASSERT_EQ(region.marked(col, r), within)
            << "grown by " << c.pixels << " px: tile " << col << ", " << r;
      }
    }
  }
}

TEST(TileRegion, ItsRectanglesAndTheRestsCoverTheAreaOnce) {
  const int width = 7 * kTile + 3, height = 5 * kTile + 9;
  TileRegion region(width, height);
  for (int r = 0; r < region.rows(); ++r) {
    for (int c = 0; c < region.columns(); ++c) {
      // The pattern mixes marked and unmarked tiles, and the last, partial column is marked so
      // that clipping shows up in marked rectangles.
      if ((c * 7 + r * 3) % 5 < 2 || c == region.columns() - 1) region.mark(c, r);
    }
  }
  std::vector<int> covered(static_cast<size_t>(width * height), 0);
  int64_t markedPixels = 0;
  for (bool marked : {true, false}) {
    for (const PixelRect& rect : region.rects(marked)) {
      ASSERT_LT(rect.x0, rect.x1);
      ASSERT_LT(rect.y0, rect.y1);
      ASSERT_LE(rect.x1, width);
      ASSERT_LE(rect.y1, height);
      for (int y = rect.y0; y < rect.y1; ++y) {
        for (int x = rect.x0; x < rect.x1; ++x) {
          ++covered[static_cast<size_t>(y * width + x)];
          // Dividing by kTile maps a pixel to its tile, so each rectangle must stay on one side of
          // the mark.
          ASSERT_EQ(region.marked(x / kTile, y / kTile), marked) << x << ", " << y;
          if (marked) ++markedPixels;
        }
      }
    }
  }
  for (int count : covered) ASSERT_EQ(count, 1);
  EXPECT_EQ(region.pixels(), markedPixels);
  // Partial tiles count only their pixels inside the area, so the two counts sum to width times
  // height.
  EXPECT_EQ(region.pixels(false), int64_t{width} * height - markedPixels);
  EXPECT_FALSE(region.full());
  EXPECT_FALSE(region.empty());
}

TEST(TileRegion, AFullRegionIsOneRectangle) {
  const TileRegion full(100, 40, true);
  EXPECT_TRUE(full.full());
  ASSERT_EQ(full.rects().size(), 1u);
  EXPECT_EQ(full.rects()[0], (PixelRect{0, 0, 100, 40}));
  EXPECT_TRUE(full.rects(false).empty());
  TileRegion none(100, 40);
  none.grow(50);
  EXPECT_TRUE(none.empty());
}

}  // namespace
