// A frame rendered in tiles, each from its input grown by every pass's reach, is the frame
// rendered whole, byte for byte: in every golden look, at every depth and quality, in a preview
// and for a part of the layer. Tiles come when a test asks for them, when the frame does not fit
// its thread's GPU memory budget, and when the driver refuses a frame's memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "frame_renderer.h"
#include "image_compare.h"
#include "image_depth.h"
#include "platform/control.h"
#include "tests/integration/artwork.h"
#include "tests/integration/golden_looks.h"
#include "tests/integration/renderer_fixture.h"

namespace {

using ostra::cli::FloatImage;
using ostra::cli::RgbaImage;

// Sets an environment variable for the scope, unset again after.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
  }
  ~ScopedVariable() {
#ifdef _WIN32
    _putenv_s(name_, "");
#else
    unsetenv(name_);
#endif
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
};

// `width` x `height` transparent pixels with an opaque disc of `radius` around (cx, cy).
RgbaImage discLayer(int width, int height, int cx, int cy, int radius) {
  RgbaImage image{width, height, {}};
  image.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  for (int y = cy - radius; y <= cy + radius; ++y) {
    for (int x = cx - radius; x <= cx + radius; ++x) {
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius) continue;
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = 230, p[1] = 120, p[2] = 40, p[3] = 255;
    }
  }
  return image;
}

// The pixels of `image` in `r`.
template <typename Image>
Image cropOf(const Image& image, const PF_LRect& r) {
  Image out{r.right - r.left, r.bottom - r.top, {}};
  for (int y = r.top; y < r.bottom; ++y) {
    const auto row = image.rgba.begin() + (static_cast<ptrdiff_t>(y) * image.width + r.left) * 4;
    out.rgba.insert(out.rgba.end(), row, row + static_cast<ptrdiff_t>(out.width) * 4);
  }
  return out;
}

class TileTest : public ostra::test::RendererTest {
 protected:
  // The frame whole and in tiles of each side: the same bytes.
  template <typename Image, typename Render>
  void expectTilesAreTheWhole(Render render) {
    const Image whole = render();
    for (const int side : {64, 100, 37}) {
      SCOPED_TRACE("tiles of " + std::to_string(side));
      const ScopedVariable tiles("OSTRA_TILE_SIZE", std::to_string(side));
      ostra::platform::resetGlFaults();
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

// A budget smaller than the frame's maps: no allocation goes beyond it, and the frame is the one
// the default budget renders whole.
TEST_F(TileTest, ABudgetTooSmallForTheFrameRendersItInTilesWithinTheBudget) {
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
TEST_F(TileTest, ADriverThatRefusesTheFramesMemoryGetsSmallerTiles) {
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

// Layers the host allows but no texture holds: 8192 x 8192 opaque on a driver that holds at most
// 64 MB at once, and 20000 x 2000 (wider than llvmpipe's 16384) with one disc, at every depth. Each
// renders, and where a tile's edges meet, gives what a request for that part alone gives; beyond
// the disc's reach the frame is transparent.
TEST_F(TileTest, LayersLargerThanTheDriverHoldsRenderInTiles) {
  {
    SCOPED_TRACE("8192 x 8192 within 64 MB an allocation");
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
