// Where the flood's steps write the far point without their work, against the points a step can
// reach: from the seed's region, each step's nine candidates (clamped to the map as the step
// clamps them) carry a point at most one step width further.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plugin/bevel/field/flood_regions.h"
#include "plugin/bevel/field/pass_levels.h"
#include "tests/support/alpha_blocks_of.h"
#include "tests/support/disc_coverage.h"

using namespace Kestrix::Bevel;

namespace {

constexpr int kWidth = 300, kHeight = 200;

// Two small discs and a square far apart on transparency, one disc cut by the map's right edge,
// so that candidates clamped to the edge matter.
float layerAlpha(int x, int y) {
  if (x >= 40 && x < 56 && y >= 150 && y < 166) return 0.5f;
  return static_cast<float>(
      std::max(ostra::test::softDisc(x, y, 150, 90, 10), ostra::test::softDisc(x, y, 296, 12, 9)));
}

bool marked(const TileRegion& region, int x, int y) {
  return region.marked(x / TileRegion::kTileSize, y / TileRegion::kTileSize);
}

}  // namespace

TEST(FloodRegionsTest, AStepWritesTheFarPointOnlyWhereNoCandidateCanHoldAPoint) {
  const AlphaBlocks blocks = ostra::test::alphaBlocksOf(layerAlpha, kWidth, kHeight);
  struct Case {
    int scale;
    double bevelEnd;
  };
  // Step widths of a tile and more, and of odd sizes that straddle tiles at the reduced maps.
  for (const Case c : {Case{1, 20}, Case{1, 100}, Case{2, 40}, Case{3, 70}}) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + ", Bevel End " + std::to_string(c.bevelEnd));
    const int w = (kWidth + c.scale - 1) / c.scale, h = (kHeight + c.scale - 1) / c.scale;
    const int32_t mapSize[2] = {w, h};
    const int32_t levels = jumpFloodLevels(c.bevelEnd, c.scale);
    const FloodRegions regions =
        floodRegions(blocks, mapSize, c.scale, levels, c.bevelEnd / c.scale, 2);
    const int32_t last = floodSteps(levels);
    ASSERT_EQ(regions.farDraws.size(), regions.draws.size());
    // Whatever the seed found, it found within its region.
    std::vector<char> holds(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x)
        holds[static_cast<size_t>(y * w + x)] = marked(regions.draws[0], x, y);
    }
    int64_t skipped = 0;
    for (int32_t k = 1; k < last; ++k) {
      const int width = static_cast<int>(floodStepWidth(k, levels));
      std::vector<char> next(holds.size());
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              const int cx = std::clamp(x + dx * width, 0, w - 1);
              const int cy = std::clamp(y + dy * width, 0, h - 1);
              if (holds[static_cast<size_t>(cy * w + cx)]) next[static_cast<size_t>(y * w + x)] = 1;
            }
          }
        }
      }
      holds = std::move(next);
      const TileRegion& far = regions.farDraws[static_cast<size_t>(k)];
      const TileRegion& draw = regions.draws[static_cast<size_t>(k)];
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          if (!marked(far, x, y)) continue;
          ++skipped;
          ASSERT_FALSE(marked(draw, x, y)) << "step " << k << " at " << x << ", " << y;
          ASSERT_FALSE(holds[static_cast<size_t>(y * w + x)])
              << "step " << k << " writes the far point at " << x << ", " << y
              << ", where a candidate can hold a point";
        }
      }
    }
    EXPECT_TRUE(regions.farDraws.front().empty());
    EXPECT_TRUE(regions.farDraws.back().empty());
    // Steps wider than a tile leave gaps between the tiles their candidates lie in.
    if (c.bevelEnd / c.scale > 2 * TileRegion::kTileSize) {
      EXPECT_GT(skipped, 0) << "a sparse layer leaves steps nothing to find";
    }
  }
}
