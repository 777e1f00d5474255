// Whether a layer's every edge is hard, read from the host's rows at each depth: every alpha
// transparent (below 0.01, up to 2 of 255) or one and the same opacity. The row padding (0xAB
// bytes, an alpha of its own) is never read.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "plugin/gpu/layer_edges.h"
#include "plugin/gpu/world_format.h"
#include "tests/support/fake_host.h"

using Kestrix::Bevel::eightBitWorld;
using Kestrix::Bevel::findWorldFormat;
using Kestrix::Bevel::hasOnlyHardEdges;
using ostra::test::FakeHost;
using ostra::test::PaddedWorld;

namespace {

struct EdgeCase {
  std::string name;
  std::function<uint8_t(int, int)> alpha;  // of a 16 x 8 layer
  bool hard;
};

class LayerEdges : public ::testing::TestWithParam<EdgeCase> {};

// Each case's 8-bit alphas, and the same at 16 bits (0 to 32768) and in float.
TEST_P(LayerEdges, AreHardOnlyWithOneOpacityBesideTransparency) {
  FakeHost host;
  PaddedWorld eight(16, 8, 16 * 4 + 12), sixteen(16, 8, 16 * 8 + 12), floats(16, 8, 16 * 16 + 12);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      const uint8_t alpha = GetParam().alpha(x, y);
      *eight.pixel(x, y) = alpha;
      sixteen.put<uint16_t>(x, y, 0, static_cast<uint16_t>(std::lround(alpha * 32768.0 / 255)));
      floats.put<float>(x, y, 0, alpha / 255.0f);
    }
  }
  EXPECT_EQ(hasOnlyHardEdges(host.inData(), &eight.def, eightBitWorld()), GetParam().hard);
  EXPECT_EQ(hasOnlyHardEdges(host.inData(), &sixteen.def, *findWorldFormat(PF_PixelFormat_ARGB64)),
            GetParam().hard)
      << "16 bits";
  EXPECT_EQ(hasOnlyHardEdges(host.inData(), &floats.def, *findWorldFormat(PF_PixelFormat_ARGB128)),
            GetParam().hard)
      << "float";
}

bool inSquare(int x, int y) { return x >= 4 && x < 12 && y >= 2 && y < 6; }

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerEdges,
    ::testing::Values(
        EdgeCase{"opaque_square", [](int x, int y) { return inSquare(x, y) ? 255 : 0; }, true},
        EdgeCase{"half_opaque_square", [](int x, int y) { return inSquare(x, y) ? 128 : 0; }, true},
        EdgeCase{"nearly_transparent_pixels_count_as_transparent",
                 [](int x, int y) { return inSquare(x, y) ? 255 : (x + y) % 3; }, true},
        EdgeCase{"all_transparent", [](int, int) { return 1; }, true},
        EdgeCase{"one_antialiased_pixel",
                 [](int x, int y) { return x == 12 && y == 3 ? 3
                                           : inSquare(x, y)  ? 255
                                                             : 0; },
                 false},
        EdgeCase{"two_opacities",
                 [](int x, int y) { return inSquare(x, y) ? (x < 8 ? 255 : 254) : 0; }, false}),
    [](const auto& c) { return c.param.name; });

TEST(LayerEdgesRows, RowsThatDoNotHoldTheirPixelsAreRefused) {
  FakeHost host;
  PaddedWorld world(16, 8, 16 * 4 - 4);
  EXPECT_THROW(hasOnlyHardEdges(host.inData(), &world.def, eightBitWorld()), int);
  PaddedWorld deep(16, 8, 16 * 8 - 8);
  EXPECT_THROW(hasOnlyHardEdges(host.inData(), &deep.def, *findWorldFormat(PF_PixelFormat_ARGB64)),
               int);
}

}  // namespace
