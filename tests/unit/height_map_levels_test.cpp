// How the bevel passes are sized: jump-flood levels from Bevel End and Quality, reduced sizes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "plugin/bevel/field/pass_levels.h"
#include "plugin/bevel/passes/frame_window.h"

using namespace Kestrix::Bevel;

namespace {

struct LevelsCase {
  double bevelEnd;
  int32_t quality;
  int32_t levels;
};

// The first step width 2^levels must reach ceil(ceil(bevelEnd) / scale) reduced pixels.
constexpr LevelsCase kLevelsCases[] = {
    {100, 0, 7},    // c = 100
    {100, 1, 6},    // c = 50
    {100, 2, 6},    // c = 34: the division rounds up
    {2.2, 0, 2},    // Bevel End rounds up to 3 before dividing
    {2.0, 0, 1},    // c = 2
    {0, 0, 1},      // no bevel still floods once at width 2, then 1
    {1024, 0, 10},  // 2^10 reaches exactly
    {1025, 0, 11},  // beyond 2^10
    {1e12, 2, 11},  // a very big Bevel End
    {std::numeric_limits<double>::infinity(), 0, 11},
    {std::numeric_limits<double>::quiet_NaN(), 0, 1},
};

TEST(HeightMapLevelsTest, LevelsReachTheBevelEndInReducedPixels) {
  for (const LevelsCase& c : kLevelsCases) {
    EXPECT_EQ(jumpFloodLevels(c.bevelEnd, qualityScaleFor(c.quality)), c.levels)
        << "bevelEnd " << c.bevelEnd << " quality " << c.quality;
  }
}

// The maps of a whole frame hold ceil(side / scale) pixels; a window of it, starting on a map
// pixel's first frame pixel, holds the map pixels its own pixels lie in, placed in the whole map.
TEST(HeightMapLevelsTest, TheMapsCoverTheFrameInWholeMapPixels) {
  struct Case {
    int32_t width, height;
    int32_t quality;
    std::array<int32_t, 2> size;
  };
  const Case cases[] = {
      {1920, 1080, 0, {1920, 1080}}, {1920, 1080, 1, {960, 540}}, {1921, 1081, 1, {961, 541}},
      {1920, 1080, 2, {640, 360}},   {100, 7, 2, {34, 3}},        {1, 1, 2, {1, 1}},
  };
  for (const Case& c : cases) {
    const MapWindow map =
        MapWindow::of(FrameWindow::whole(c.width, c.height), qualityScaleFor(c.quality));
    EXPECT_EQ((std::array<int32_t, 2>{map.size[0], map.size[1]}), c.size)
        << c.width << "x" << c.height << " quality " << c.quality;
    EXPECT_EQ((std::array<int32_t, 2>{map.canvasEnd[0], map.canvasEnd[1]}), c.size);
    EXPECT_EQ(map.canvasStart[0], 0);
    EXPECT_EQ(map.origin[0], 0);
  }
  // The layer's pixels 30 to 69 and 9 to 99 of a canvas from -6 to 100 across and 0 to 100 down,
  // at a third: map pixels 10 to 23 of -2 to 33 across, 3 to 33 of 0 to 33 down, counted from
  // the layer's corner.
  FrameWindow window = FrameWindow::whole(100, 100);
  window.canvas = {-6, 0, 100, 100};
  window.input = {30, 9, 70, 100};
  window.output = {35, 20, 60, 90};
  const MapWindow map = MapWindow::of(window, 3);
  EXPECT_EQ((std::array<int32_t, 4>{map.canvasStart[0], map.canvasEnd[0], map.canvasStart[1],
                                    map.canvasEnd[1]}),
            (std::array<int32_t, 4>{-2, 34, 0, 34}));
  EXPECT_EQ((std::array<int32_t, 2>{map.origin[0], map.origin[1]}),
            (std::array<int32_t, 2>{10, 3}));
  EXPECT_EQ((std::array<int32_t, 2>{map.size[0], map.size[1]}), (std::array<int32_t, 2>{14, 31}));
}

// A host's request placed: the input and the canvas started on the alignment counted from the
// layer's corner, the output kept to the input; an input with nothing left is empty.
TEST(HeightMapLevelsTest, AWindowStartsWhereTheMapsPixelsStart) {
  const int32_t layer[2] = {256, 128};
  const FrameWindow w =
      FrameWindow::within(layer, {-21, -21, 277, 149}, {-21, 40, 200, 149}, {-50, 50, 100, 60}, 6);
  EXPECT_EQ(w.canvas, (PixelRect{-18, -18, 277, 149}));
  EXPECT_EQ(w.input, (PixelRect{-18, 42, 200, 149}));
  EXPECT_EQ(w.output, (PixelRect{-18, 50, 100, 60}));
  const FrameWindow outside =
      FrameWindow::within(layer, {0, 0, 256, 128}, {0, 0, 256, 128}, {300, 0, 310, 5}, 2);
  EXPECT_TRUE(outside.writesNothing());
  EXPECT_FALSE(outside.empty());
}

TEST(HeightMapLevelsTest, ScaleOutsideOneToFourIsLimited) {
  EXPECT_EQ(limitQualityScale(0), 1);
  EXPECT_EQ(limitQualityScale(9), 4);
  EXPECT_EQ(jumpFloodLevels(100, 0), 7);
}

}  // namespace
