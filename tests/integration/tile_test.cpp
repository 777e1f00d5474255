// A frame rendered in tiles, each from its input grown by every pass's reach, is the frame
// rendered whole, byte for byte: in every golden look, at every depth and quality, in a preview
// and for a part of the layer, and for a layer wider than the driver's largest texture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "frame_renderer.h"
#include "image_compare.h"
#include "image_depth.h"
#include "tests/integration/artwork.h"
#include "tests/integration/golden_looks.h"
#include "tests/integration/renderer_fixture.h"
#include "tests/integration/tile_support.h"

namespace {

using ostra::cli::FloatImage;
using ostra::cli::RgbaImage;
using ostra::test::cropOf;
using ostra::test::discLayer;
using ostra::test::ScopedVariable;

class TileTest : public ostra::test::RendererTest {
 protected:
  // The frame whole and in tiles of each side: the same bytes.
  template <typename Image, typename Render>
  void expectTilesAreTheWhole(Render render) {
    const Image whole = render();
    for (const int side : {64, 100, 37}) {
      SCOPED_TRACE("tiles of " + std::to_string(side));
      const ScopedVariable tiles("OSTRA_TILE_SIZE", std::to_string(side));
      const Image tiled = render();
      ASSERT_EQ(tiled.width, whole.width);
      ASSERT_EQ(tiled.height, whole.height);
      EXPECT_TRUE(tiled.rgba == whole.rgba) << "tiles differ from the whole frame";
    }
  }
};

TEST_F(TileTest, EveryGoldenLookIsTheSameInTiles) {
  const RgbaImage layer = ostra::test::artwork(1);
  for (const ostra::test::Look& l : ostra::test::kLooks) {
    SCOPED_TRACE(l.name);
    useLook(l);
    expectTilesAreTheWhole<RgbaImage>([&] { return render(layer); });
  }
}

TEST_F(TileTest, DeepWorldsQualitiesPreviewsAndPartsAreTheSameInTiles) {
  const FloatImage deep = ostra::cli::toFloat(ostra::test::artwork(1));
  for (const PF_PixelFormat format : {PF_PixelFormat_ARGB64, PF_PixelFormat_ARGB128}) {
    SCOPED_TRACE(format == PF_PixelFormat_ARGB64 ? "16 bits" : "float");
    useLook(ostra::test::look("cyber_punk_extrude"));
    expectTilesAreTheWhole<FloatImage>([&] { return render(deep, format); });
  }
  const RgbaImage layer = ostra::test::artwork(1);
  for (const char* quality : {"Quality=Medium", "Quality=Low"}) {
    SCOPED_TRACE(quality);
    useLook(ostra::test::look("defaults"));
    set(quality);
    set("Smooth=3");
    expectTilesAreTheWhole<RgbaImage>([&] { return render(layer); });
  }
  {
    SCOPED_TRACE("a preview at a third along x, half along y");
    useLook(ostra::test::look("rainbow_parallel"));
    renderer().setDownsample(3, 2);
    expectTilesAreTheWhole<RgbaImage>([&] { return render(layer); });
    renderer().setDownsample(1);
  }
  {
    SCOPED_TRACE("a part of the layer");
    useLook(ostra::test::look("golden"));
    renderer().setRegion(PF_LRect{30, 10, 220, 120});
    expectTilesAreTheWhole<RgbaImage>([&] { return render(layer); });
    renderer().setRegion(std::nullopt);
  }
}

// A layer the host allows but no texture holds, 20000 x 2000 (wider than llvmpipe's 16384) with
// one disc, at every depth: it renders, and where tiles' edges meet gives what a request for that
// part alone gives; beyond the disc's reach the frame is transparent.
TEST_F(TileTest, LayersLargerThanTheDriverHoldsRenderInTiles) {
  {
    SCOPED_TRACE("20000 x 2000 with a disc");
    const RgbaImage layer = discLayer(20000, 2000, 16300, 1000, 120);
    const RgbaImage whole = render(layer);
    ASSERT_EQ(whole.width, 20000);
    const PF_LRect part{16100, 800, 16500, 1200};
    renderer().setRegion(part);
    const RgbaImage alone = render(layer);
    renderer().setRegion(std::nullopt);
    EXPECT_TRUE(cropOf(whole, part).rgba == alone.rgba);
    {
      // Tiles of another size cut elsewhere through the disc's bevel: the same bytes.
      const ScopedVariable tiles("OSTRA_TILE_SIZE", "257");
      EXPECT_TRUE(render(layer).rgba == whole.rgba);
    }
    EXPECT_EQ(whole.rgba[4 * (static_cast<size_t>(1000) * 20000 + 100) + 3], 0);
    EXPECT_EQ(whole.rgba[4 * (static_cast<size_t>(1000) * 20000 + 16300) + 3], 255);
    // Deep worlds of the same layer: beside the disc, what a request for that part alone gives.
    const FloatImage deep = ostra::cli::toFloat(layer);
    for (const PF_PixelFormat format : {PF_PixelFormat_ARGB64, PF_PixelFormat_ARGB128}) {
      SCOPED_TRACE(format == PF_PixelFormat_ARGB64 ? "16 bits" : "float");
      const FloatImage deepWhole = render(deep, format);
      ASSERT_EQ(deepWhole.width, 20000);
      renderer().setRegion(part);
      const FloatImage deepAlone = render(deep, format);
      renderer().setRegion(std::nullopt);
      EXPECT_TRUE(cropOf(deepWhole, part).rgba == deepAlone.rgba);
    }
  }
}

}  // namespace
