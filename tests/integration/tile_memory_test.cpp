// Tiles under a memory budget and a driver that refuses memory: the frame stays the one the whole
// renders, no allocation goes beyond the budget, a refused tile is rendered again smaller, and
// only a refusal at the smallest tile fails the frame. The simulated driver's limits are the
// Linux platform's.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "frame_renderer.h"
#include "platform/control.h"
#include "tests/integration/artwork.h"
#include "tests/integration/golden_looks.h"
#include "tests/integration/renderer_fixture.h"
#include "tests/integration/tile_support.h"

namespace {

using ostra::cli::RgbaImage;
using ostra::test::cropOf;
using ostra::test::discLayer;
using ostra::test::ScopedVariable;

class TileMemoryTest : public ostra::test::RendererTest {};

// A budget smaller than the frame's maps: no allocation goes beyond it, and the frame is the one
// the default budget renders whole.
TEST_F(TileMemoryTest, ABudgetTooSmallForTheFrameRendersItInTilesWithinTheBudget) {
  const RgbaImage layer = ostra::test::artwork(1);
  useLook(ostra::test::look("golden"));
  ostra::platform::resetGlFaults();
  const RgbaImage whole = render(layer);
  const uint64_t wholeLargest = ostra::platform::glAllocations().largest;
  const ScopedVariable budget("OSTRA_GPU_MEMORY", "0.25");
  ostra::platform::resetGlFaults();
  const RgbaImage tiled = render(layer);
  const ostra::platform::GlAllocations asked = ostra::platform::glAllocations();
  std::printf("largest allocation: %llu bytes whole, %llu in tiles within 0.25 MiB\n",
              static_cast<unsigned long long>(wholeLargest),
              static_cast<unsigned long long>(asked.largest));
  EXPECT_GT(wholeLargest, 256u * 1024u);
  EXPECT_LE(asked.largest, 256u * 1024u);
  EXPECT_TRUE(tiled.rgba == whole.rgba);
}

// A driver that refuses the whole frame's memory: the frame is rendered again in smaller tiles
// and comes out the same; one that refuses even the smallest tile's fails the frame with the
// out-of-memory error, naming the layer's size.
TEST_F(TileMemoryTest, ADriverThatRefusesTheFramesMemoryGetsSmallerTiles) {
  const RgbaImage layer = ostra::test::artwork(1);
  useLook(ostra::test::look("rainbow_parallel"));
  // First, so that the frame's objects are made under the limit.
  ostra::platform::limitGlAllocations(400u * 1024u);
  const RgbaImage tiled = render(layer);
  EXPECT_GT(ostra::platform::glAllocations().refused, 0);
  ostra::platform::resetGlFaults();
  const RgbaImage whole = render(layer);
  EXPECT_TRUE(tiled.rgba == whole.rgba);

  // A layer of another size, whose objects are made anew.
  ostra::platform::limitGlAllocations(4096);
  std::string message;
  testing::internal::CaptureStdout();
  try {
    renderer().render(discLayer(200, 100, 100, 50, 30));
  } catch (const std::runtime_error& e) {
    message = e.what();
  }
  testing::internal::GetCapturedStdout();
  EXPECT_NE(message.find("200 x 100 pixels"), std::string::npos) << message;
  EXPECT_NE(message.find(" MB"), std::string::npos) << message;
  // The next frame, with the driver's memory back, renders.
  ostra::platform::resetGlFaults();
  EXPECT_EQ(render(discLayer(200, 100, 100, 50, 30)).width, 200);
  ostra::platform::resetGlFaults();
}

// An 8192 x 8192 layer on a driver that holds at most 64 MB at once: it renders in tiles, and
// around the corner of four of them gives what a request for that part alone gives.
TEST_F(TileMemoryTest, AFrameBeyondTheDriversMemoryRendersInTiles) {
  RgbaImage layer{8192, 8192, {}};
  layer.rgba.assign(static_cast<size_t>(8192) * 8192 * 4, 255);
  ostra::platform::limitGlAllocations(64u << 20);
  const RgbaImage whole = render(layer);
  ASSERT_EQ(whole.width, 8192);
  // Around the corner of four tiles, whatever side the budget gives them.
  const PF_LRect part{4000, 4000, 4200, 4200};
  renderer().setRegion(part);
  const RgbaImage alone = render(layer);
  renderer().setRegion(std::nullopt);
  ostra::platform::resetGlFaults();
  EXPECT_TRUE(cropOf(whole, part).rgba == alone.rgba);
}

}  // namespace
