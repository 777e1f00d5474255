// The regions a frame's passes draw, against a brute-force reading of the same layer: every pixel
// whose result the layer can change lies in a marked tile, and the regions leave out enough of a
// sparse layer to be worth drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "plugin/bevel/regions/frame_regions.h"
#include "tests/support/alpha_blocks_of.h"
#include "tests/support/disc_coverage.h"

using namespace Kestrix::Bevel;

namespace {

constexpr int kWidth = 150, kHeight = 100;

// Two soft discs and a hard square on transparency: antialiased, half-opaque and hard edges.
float layerAlpha(int x, int y) {
  const auto disc = [&](double cx, double cy, double r) {
    return ostra::test::softDisc(x, y, cx, cy, r);
  };
  if (x >= 110 && x < 126 && y >= 70 && y < 86) return 0.5f;
  return static_cast<float>(std::max(disc(30, 30, 12), 0.8 * disc(60, 70, 6.3)));
}

AlphaBlocks blocksOf(const std::function<float(int, int)>& alpha) {
  return ostra::test::alphaBlocksOf(alpha, kWidth, kHeight);
}

float alphaClamped(int x, int y) {
  return layerAlpha(std::clamp(x, 0, kWidth - 1), std::clamp(y, 0, kHeight - 1));
}

// The layer's pixels the linear filter takes for the map coordinate m (map pixels), one axis.
std::pair<int, int> texels(double m, double layerPerMap) {
  const int first = static_cast<int>(std::floor(m * layerPerMap - 0.5));
  return {first, first + 1};
}

bool marked(const TileRegion& region, int x, int y) {
  return region.marked(x / TileRegion::kTileSize, y / TileRegion::kTileSize);
}

TEST(FrameRegions, TheFloodReachesEveryPixelNearAnEdgeAtEachMapSize) {
  const AlphaBlocks blocks = blocksOf(layerAlpha);
  for (int scale : {1, 2, 3}) {
    const int mapSize[2] = {(kWidth + scale - 1) / scale, (kHeight + scale - 1) / scale};
    const double reach = 20.0 / scale;
    const TileRegion region = withinReach(edgeTiles(blocks, mapSize, scale), reach);
    // A map pixel is on an edge when its 3 x 3 samples take in a transparent pixel and one that
    // is not.
    std::vector<int> edge;
    for (int y = 0; y < mapSize[1]; ++y) {
      for (int x = 0; x < mapSize[0]; ++x) {
        bool clear = false, solid = false;
        for (int oy = -1; oy <= 1; ++oy) {
          for (int ox = -1; ox <= 1; ++ox) {
            const auto [x0, x1] = texels(x + 0.5 + ox, scale);
            const auto [y0, y1] = texels(y + 0.5 + oy, scale);
            for (int ty : {y0, y1}) {
              for (int tx : {x0, x1}) {
                (alphaClamped(tx, ty) < 0.01f ? clear : solid) = true;
              }
            }
          }
        }
        if (clear && solid) edge.push_back(y * mapSize[0] + x);
      }
    }
    ASSERT_FALSE(edge.empty());
    const int r = static_cast<int>(std::ceil(reach));
    for (int e : edge) {
      const int ex = e % mapSize[0], ey = e / mapSize[0];
      for (int y = std::max(ey - r, 0); y <= std::min(ey + r, mapSize[1] - 1); ++y) {
        for (int x = std::max(ex - r, 0); x <= std::min(ex + r, mapSize[0] - 1); ++x) {
          ASSERT_TRUE(marked(region, x, y)) << "scale " << scale << ": " << x << ", " << y;
        }
      }
    }
    if (scale == 1) {
      EXPECT_FALSE(region.full()) << "the layer leaves tiles far from its edges";
    }
  }
  const int mapSize[2] = {kWidth, kHeight};
  EXPECT_TRUE(withinReach(edgeTiles(blocks, mapSize, 1), 1e9).full())
      << "a reach past the map takes it all";
  EXPECT_TRUE(withinReach(edgeTiles(AlphaBlocks{}, mapSize, 1), 2).full())
      << "an unknown layer: everywhere";
  EXPECT_TRUE(
      withinReach(edgeTiles(blocksOf([](int, int) { return 1.0f; }), mapSize, 1), 2).empty())
      << "an opaque layer has no edge";
}

TEST(FrameRegions, TheSideCoversEveryPixelWhoseRayMeetsTheLayer) {
  const AlphaBlocks blocks = blocksOf(layerAlpha);
  const int mapSize[2] = {kWidth, kHeight};
  struct Case {
    double center[2];
    double extrude;
  };
  for (const Case& c : {Case{{60, 40}, 30}, Case{{-200, 300}, 20}, Case{{75, 50}, 200}}) {
    const TileRegion region = sideRegion(blocks, mapSize, 1, c.center, c.extrude);
    const double strength = c.extrude / 200;
    int meeting = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        bool meets = false;
        for (int k = 0; k <= 64 && !meets; ++k) {
          const double t = k / 64.0;
          const double sx = px + t * (px - c.center[0]) * strength;
          const double sy = py + t * (py - c.center[1]) * strength;
          // The filter's two texels, each height made from the 3 x 3 pixels around it.
          for (int ty = static_cast<int>(std::floor(sy - 0.5)) - 1;
               ty <= static_cast<int>(std::floor(sy - 0.5)) + 2 && !meets; ++ty) {
            for (int tx = static_cast<int>(std::floor(sx - 0.5)) - 1;
                 tx <= static_cast<int>(std::floor(sx - 0.5)) + 2 && !meets; ++tx) {
              meets = tx >= 0 && ty >= 0 && tx < kWidth && ty < kHeight && layerAlpha(tx, ty) > 0;
            }
          }
        }
        if (!meets) continue;
        ++meeting;
        ASSERT_TRUE(marked(region, x, y)) << x << ", " << y;
      }
    }
    EXPECT_GT(meeting, 0);
    if (c.extrude == 30) {
      EXPECT_FALSE(region.full()) << "short rays leave tiles without the layer";
    }
  }
}

// At a reduced size the side shows only in the frame's tiles its rays reach: a frame pixel reads
// the side map's 2 x 2 texels around it, each the average of samples along its ray, each sample
// filtered from 2 x 2 texels of the seed's map, each seed made from the layer's texels the
// filter takes at its 3 x 3 map pixels. Every pixel that can read any of the layer's alpha so
// lies in a marked tile; short rays leave tiles out.
TEST(FrameRegions, TheSideInTheFrameCoversEveryPixelAReducedSideCanShowIn) {
  const AlphaBlocks blocks = blocksOf(layerAlpha);
  const int frameSize[2] = {kWidth, kHeight};
  struct Case {
    int scale;
    double center[2];  // map pixels
    double extrude;
  };
  // Centres inside, beside and far off the layer, so that the reach ends at many places within
  // the frame's tiles.
  std::vector<Case> cases;
  for (int scale : {2, 3}) {
    for (double cx : {-70.0, 8.0, 21.0, 33.0, 47.0, 130.0}) {
      for (double cy : {-40.0, 9.0, 17.0, 26.0, 90.0}) {
        for (double extrude : {12.0, 30.0, 75.0}) cases.push_back({scale, {cx, cy}, extrude});
      }
    }
  }
  int leftOut = 0;
  for (const Case& c : cases) {
    const int mapSize[2] = {(kWidth + c.scale - 1) / c.scale, (kHeight + c.scale - 1) / c.scale};
    const double perMap[2] = {static_cast<double>(c.scale), static_cast<double>(c.scale)};
    const auto index = [&](int x, int y) { return static_cast<size_t>(y * mapSize[0] + x); };
    const auto clampedX = [&](int x) { return std::clamp(x, 0, mapSize[0] - 1); };
    const auto clampedY = [&](int y) { return std::clamp(y, 0, mapSize[1] - 1); };
    // The seed's map: any alpha among the layer's texels behind it.
    std::vector<char> seeded(static_cast<size_t>(mapSize[0] * mapSize[1]), 0);
    for (int y = 0; y < mapSize[1]; ++y) {
      for (int x = 0; x < mapSize[0]; ++x) {
        for (int oy = -1; oy <= 1; ++oy) {
          for (int ox = -1; ox <= 1; ++ox) {
            const auto [x0, x1] = texels(x + 0.5 + ox, perMap[0]);
            const auto [y0, y1] = texels(y + 0.5 + oy, perMap[1]);
            for (int ty : {y0, y1}) {
              for (int tx : {x0, x1}) seeded[index(x, y)] |= alphaClamped(tx, ty) > 0;
            }
          }
        }
      }
    }
    // The side's map: any sample of the ray reading a seeded texel.
    const double strength = c.extrude / 200;
    std::vector<char> side(seeded.size(), 0);
    for (int y = 0; y < mapSize[1]; ++y) {
      for (int x = 0; x < mapSize[0]; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        for (int k = 0; k <= 64 && !side[index(x, y)]; ++k) {
          const double sx = px + k / 64.0 * (px - c.center[0]) * strength;
          const double sy = py + k / 64.0 * (py - c.center[1]) * strength;
          const int tx = static_cast<int>(std::floor(sx - 0.5));
          const int ty = static_cast<int>(std::floor(sy - 0.5));
          for (int dy = 0; dy <= 1; ++dy) {
            for (int dx = 0; dx <= 1; ++dx) {
              side[index(x, y)] |= seeded[index(clampedX(tx + dx), clampedY(ty + dy))];
            }
          }
        }
      }
    }
    const TileRegion region =
        sideRegionInFrame(blocks, frameSize, c.scale, c.center, c.extrude, 2.0);
    int showing = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const int tx = static_cast<int>(std::floor((x + 0.5) / perMap[0] - 0.5));
        const int ty = static_cast<int>(std::floor((y + 0.5) / perMap[1] - 0.5));
        bool shows = false;
        for (int dy = 0; dy <= 1; ++dy) {
          for (int dx = 0; dx <= 1; ++dx) {
            shows = shows || side[index(clampedX(tx + dx), clampedY(ty + dy))];
          }
        }
        if (!shows) continue;
        ++showing;
        ASSERT_TRUE(marked(region, x, y)) << "scale " << c.scale << ": " << x << ", " << y;
      }
    }
    EXPECT_GT(showing, 0);
    leftOut += !region.full();
  }
  EXPECT_GT(leftOut, static_cast<int>(cases.size()) / 2) << "short rays leave tiles out";
}

// A cell left unmarked is one no sample within its reach can take alpha from: every layer pixel
// that the map pixels there read is transparent, at each map size. A third of this sparse layer's
// cells at its own size are left so; an unknown layer's are all marked.
TEST(FrameRegions, CellsLeftUnmarkedReadOnlyTransparentPixels) {
  const AlphaBlocks blocks = blocksOf(layerAlpha);
  constexpr int kCell = 8;
  constexpr double kMargin = 5;
  for (int scale : {1, 2, 3}) {
    const int mapSize[2] = {(kWidth + scale - 1) / scale, (kHeight + scale - 1) / scale};
    const double layerPerMap[2] = {static_cast<double>(scale), static_cast<double>(scale)};
    const MapCells cells = cellsWithAlpha(blocks, mapSize, scale, kCell, kMargin);
    ASSERT_EQ(cells.columns, (mapSize[0] + kCell - 1) / kCell);
    ASSERT_EQ(cells.rows, (mapSize[1] + kCell - 1) / kCell);
    ASSERT_EQ(cells.stride % 4, 0);
    ASSERT_GE(cells.stride, cells.columns);
    int unmarked = 0;
    for (int r = 0; r < cells.rows; ++r) {
      for (int c = 0; c < cells.columns; ++c) {
        if (cells.bytes[static_cast<size_t>(r * cells.stride + c)] != 0) continue;
        ++unmarked;
        // A sample within the margin of the cell reads the map pixel it lies in and one beside.
        const int reach = static_cast<int>(kMargin) + 1;
        for (int my = r * kCell - reach; my < (r + 1) * kCell + reach; ++my) {
          for (int mx = c * kCell - reach; mx < (c + 1) * kCell + reach; ++mx) {
            const int cx = std::clamp(mx, 0, mapSize[0] - 1),
                      cy = std::clamp(my, 0, mapSize[1] - 1);
            const auto [x0, x1] = texels(cx + 0.5, layerPerMap[0]);
            const auto [y0, y1] = texels(cy + 0.5, layerPerMap[1]);
            for (int y : {y0, y1}) {
              for (int x : {x0, x1}) {
                ASSERT_EQ(alphaClamped(x, y), 0.0f) << "scale " << scale << ", cell " << c << ", "
                                                    << r << ", map pixel " << cx << ", " << cy;
              }
            }
          }
        }
      }
    }
    EXPECT_GT(unmarked, scale == 1 ? cells.columns * cells.rows / 3 : 0) << "scale " << scale;
  }
  const int mapSize[2] = {kWidth, kHeight};
  const MapCells unknown = cellsWithAlpha(AlphaBlocks{}, mapSize, 1, kCell, kMargin);
  for (int r = 0; r < unknown.rows; ++r) {
    for (int c = 0; c < unknown.columns; ++c) {
      ASSERT_EQ(unknown.bytes[static_cast<size_t>(r * unknown.stride + c)], 255);
    }
  }
}

// At a reduced size a cell left unmarked is one the surface reads only around opaque pixels:
// every frame pixel whose nine samples' linear filter takes a map pixel of it, and each pixel
// beside it, is opaque. A fifth of the cells of this frame-filling opaque shape and more are left
// so.
TEST(FrameRegions, CellsReadOnlyWhereTheLayerIsOpaqueAreLeftUnmarked) {
  const auto alpha = [](int x, int y) {
    const double d = std::min({x + 0.5 - 12.3, 137.7 - x - 0.5, y + 0.5 - 8.6, 91.4 - y - 0.5});
    return static_cast<float>(std::clamp(d + 0.5, 0.0, 1.0));
  };
  const AlphaBlocks blocks = blocksOf(alpha);
  const auto opaque = [&](int x, int y) {
    return alpha(std::clamp(x, 0, kWidth - 1), std::clamp(y, 0, kHeight - 1)) >= 1.0f;
  };
  constexpr int kCell = 4;
  for (int scale : {2, 3, 4}) {
    const int mapSize[2] = {(kWidth + scale - 1) / scale, (kHeight + scale - 1) / scale};
    const double k[2] = {1.0 / scale, 1.0 / scale};
    const MapCells cells = cellsReadWhereShown(blocks, mapSize, scale, kCell);
    const auto unmarked = [&](int qx, int qy) {
      qx = std::clamp(qx, 0, mapSize[0] - 1) / kCell;
      qy = std::clamp(qy, 0, mapSize[1] - 1) / kCell;
      return cells.bytes[static_cast<size_t>(qy * cells.stride + qx)] == 0;
    };
    for (int py = 0; py < kHeight; ++py) {
      for (int px = 0; px < kWidth; ++px) {
        bool shown = false;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) shown = shown || !opaque(px + dx, py + dy);
        }
        if (!shown) continue;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            // Mirrored at the frame's edges, as the surface samples.
            const double mx = std::abs((px + 0.5 + dx) * k[0]),
                         my = std::abs((py + 0.5 + dy) * k[1]);
            const int qx = static_cast<int>(std::floor(mx - 0.5)),
                      qy = static_cast<int>(std::floor(my - 0.5));
            for (int j = 0; j <= 1; ++j) {
              for (int i = 0; i <= 1; ++i) {
                ASSERT_FALSE(unmarked(qx + i, qy + j))
                    << "scale " << scale << ", pixel " << px << ", " << py << " reads map pixel "
                    << qx + i << ", " << qy + j;
              }
            }
          }
        }
      }
    }
    int left = 0;
    for (int r = 0; r < cells.rows; ++r) {
      for (int c = 0; c < cells.columns; ++c)
        left += cells.bytes[static_cast<size_t>(r * cells.stride + c)] == 0;
    }
    EXPECT_GT(left * 5, cells.columns * cells.rows) << "scale " << scale;
  }
}

TEST(FrameRegions, TheSurfaceCoversTheLayersAlphaAndWhatReadsTheSide) {
  const AlphaBlocks blocks = blocksOf(layerAlpha);
  const int frameSize[2] = {kWidth, kHeight};
  const TileRegion coverage = alphaRegion(blocks, frameSize, 1, 2);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (layerAlpha(x, y) > 0) {
        ASSERT_TRUE(marked(coverage, x, y)) << x << ", " << y;
      }
    }
  }
  EXPECT_FALSE(coverage.full());

  // A map at half the size with one marked tile: every frame pixel whose filter, a pixel around,
  // reads a texel of it.
  TileRegion map(75, 50);
  map.mark(2, 1);
  const TileRegion frame = frameTilesReading(map, frameSize, 2);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      bool reads = false;
      for (int o = -1; o <= 1; ++o) {
        const auto [x0, x1] = texels((x + 0.5 + o) / 2, 1.0);
        const auto [y0, y1] = texels((y + 0.5 + o) / 2, 1.0);
        for (int ty : {y0, y1}) {
          for (int tx : {x0, x1}) {
            reads = reads || (tx >= 0 && ty >= 0 && tx < 75 && ty < 50 && marked(map, tx, ty));
          }
        }
      }
      if (reads) {
        ASSERT_TRUE(marked(frame, x, y)) << x << ", " << y;
      }
    }
  }
  EXPECT_FALSE(frame.full());
}

}  // namespace
