// Whether a layer's every edge is hard, read from the host's rows: every alpha transparent
// (below 0.01, up to 2 of 255) or one and the same opacity. The row padding (0xAB bytes, an
// alpha of its own) is never read.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "plugin/gpu/layer_edges.h"
#include "tests/support/fake_host.h"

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

TEST_P(LayerEdges, AreHardOnlyWithOneOpacityBesideTransparency) {
  FakeHost host;
  PaddedWorld world(16, 8, 16 * 4 + 12);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) *world.pixel(x, y) = GetParam().alpha(x, y);
  }
  EXPECT_EQ(hasOnlyHardEdges(host.inData(), &world.def), GetParam().hard);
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
  EXPECT_THROW(hasOnlyHardEdges(host.inData(), &world.def), int);
}

}  // namespace
