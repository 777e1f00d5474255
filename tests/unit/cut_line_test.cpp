// The cut line inside the shape: the height where the shaped height passes the edge clip, and
// what stands for "no cut" and "all cut".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "plugin/bevel/surface/cut_line.h"

using Kestrix::Bevel::cutHeight;

namespace {

double shaped(double startClip, double exponent, double height) {
  const double t = std::clamp((height - startClip) / (1 - startClip), 0.0, 1.0);
  return std::pow(t * t * (3 - 2 * t), exponent);
}

// Where the rise is smooth, the shaped height at the line is the clip itself.
TEST(CutLineTest, TheShapedHeightThereIsTheEdgeClip) {
  struct Case {
    double startClip, exponent, edgeClip;
  };
  for (const Case c : {Case{0, 1, 0.3}, Case{0, 1 / 2.2, 0.3}, Case{0.25, 1 / 2.2, 0.5},
                       Case{0.5, 2, 0.01}, Case{0, 1, 0.999}}) {
    const double line = cutHeight(c.startClip, c.exponent, c.edgeClip);
    EXPECT_NEAR(shaped(c.startClip, c.exponent, line), c.edgeClip, 1e-9)
        << c.startClip << ", " << c.exponent << ", " << c.edgeClip;
    EXPECT_GT(line, c.startClip);
    EXPECT_LT(line, 1);
  }
}

// No clip: the bevel's start is the line, and with no start either, the layer's own edge (0).
// A step rise (start at the end) cuts at 1; a clip the shaped height never passes cuts all
// (above 1). Values that are not numbers read as no start and no clip.
TEST(CutLineTest, EdgesAndStepsAndNoNumbers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(cutHeight(0, 1, 0), 0);
  EXPECT_EQ(cutHeight(0.3, 1, 0), 0.3);
  EXPECT_EQ(cutHeight(1, 1, 0), 1);
  EXPECT_EQ(cutHeight(1, 1, 0.5), 1);
  EXPECT_EQ(cutHeight(2, 1, 0), 1);
  EXPECT_GT(cutHeight(0, 1, 1), 1);
  EXPECT_GT(cutHeight(0.5, 1 / 2.2, 1.5), 1);
  EXPECT_EQ(cutHeight(nan, 1, nan), 0);
  EXPECT_EQ(cutHeight(-1, 1, -1), 0);
}

}  // namespace
