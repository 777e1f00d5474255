// A host asks for the part of a layer it shows: the corners, a strip one pixel wide, the middle,
// an area reaching past the layer, and hands an input grown by an effect before this one. Each
// part is exactly the same crop of the whole frame, byte for byte, in every golden look and at
// every depth: the bevel does not slide, rescale or gain an edge along the part's border.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frame_renderer.h"
#include "hostsim/smart_render.h"
#include "image_compare.h"
#include "image_depth.h"
#include "tests/integration/artwork.h"
#include "tests/integration/golden_looks.h"
#include "tests/integration/renderer_fixture.h"

namespace {

using ostra::cli::FloatImage;
using ostra::cli::RgbaImage;

// The parts asked for, in the layer's pixels (the golden input is 256 x 128).
const PF_LRect kParts[] = {
    {0, 0, 40, 24},        // top-left corner
    {213, 101, 256, 128},  // bottom-right corner, odd size and start
    {0, 61, 256, 62},      // a row one pixel high
    {97, 0, 98, 128},      // a column one pixel wide
    {75, 33, 181, 95},     // the middle
    {190, -30, 300, 47},   // past the layer's top and right
    {-50, 100, 20, 180},   // past its left and bottom
};

// `image` with `margin` transparent pixels around it, as an effect that grew the layer's buffer
// hands it on.
template <typename Image>
Image padded(const Image& image, int margin) {
  Image out{image.width + 2 * margin, image.height + 2 * margin, {}};
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  for (int y = 0; y < image.height; ++y) {
    std::copy_n(image.rgba.begin() + static_cast<ptrdiff_t>(y) * image.width * 4, image.width * 4,
                out.rgba.begin() + (static_cast<ptrdiff_t>(y + margin) * out.width + margin) * 4);
  }
  return out;
}

// The pixels of `whole` (whose first pixel is at `origin` of the layer) under `part`, cut to the
// image.
template <typename Image>
Image crop(const Image& whole, int origin, const PF_LRect& part) {
  const int x0 = std::max<int>(part.left - origin, 0);
  const int y0 = std::max<int>(part.top - origin, 0);
  const int x1 = std::min<int>(part.right - origin, whole.width);
  const int y1 = std::min<int>(part.bottom - origin, whole.height);
  Image out{std::max(x1 - x0, 0), std::max(y1 - y0, 0), {}};
  for (int y = y0; y < y1; ++y) {
    const auto row = whole.rgba.begin() + (static_cast<ptrdiff_t>(y) * whole.width + x0) * 4;
    out.rgba.insert(out.rgba.end(), row, row + static_cast<ptrdiff_t>(out.width) * 4);
  }
  return out;
}

std::string describe(const PF_LRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " to " + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

class RegionTest : public ostra::test::RendererTest {
 protected:
  // Every part against the whole frame, the input handed over as it is and grown by a margin.
  // `render` renders the input (the layer, padded by the margin) into an image.
  template <typename Image, typename Render>
  void expectPartsAreCrops(const Image& layer, Render render) {
    for (const int margin : {0, 21}) {
      SCOPED_TRACE("input grown by " + std::to_string(margin));
      const Image input = padded(layer, margin);
      std::optional<ostra::hostsim::InputBounds> bounds;
      if (margin > 0)
        bounds = ostra::hostsim::InputBounds{-margin, -margin, layer.width, layer.height};
      renderer().setInputBounds(bounds);
      renderer().setRegion(std::nullopt);
      const Image whole = render(input);
      ASSERT_EQ(whole.width, input.width);
      for (const PF_LRect& part : kParts) {
        SCOPED_TRACE(describe(part));
        renderer().setRegion(part);
        const Image got = render(input);
        const Image want = crop(whole, -margin, part);
        ASSERT_EQ(got.width, want.width);
        ASSERT_EQ(got.height, want.height);
        if (got.rgba != want.rgba) {
          size_t first = 0;
          while (got.rgba[first] == want.rgba[first]) ++first;
          size_t differing = 0;
          for (size_t i = 0; i < got.rgba.size(); ++i) differing += got.rgba[i] != want.rgba[i];
          FAIL() << "first differing pixel " << (first / 4) % static_cast<size_t>(got.width) << ", "
                 << (first / 4) / static_cast<size_t>(got.width)
                 << " of the part: " << +got.rgba[first] << " against " << +want.rgba[first] << "; "
                 << differing << " channels differ";
        }
      }
      renderer().setRegion(std::nullopt);
      renderer().setInputBounds(std::nullopt);
    }
  }
};

TEST_F(RegionTest, EveryPartIsTheWholeFramesCropInEveryGoldenLook) {
  const RgbaImage layer = ostra::test::artwork(1);
  for (const ostra::test::Look& l : ostra::test::kLooks) {
    SCOPED_TRACE(l.name);
    useLook(l);
    expectPartsAreCrops(layer, [&](const RgbaImage& input) { return render(input); });
  }
}

TEST_F(RegionTest, EveryPartIsTheWholeFramesCropAtSixteenBitsAndInFloat) {
  const FloatImage layer = ostra::cli::toFloat(ostra::test::artwork(1));
  for (const char* name : {"defaults", "cyber_punk_extrude"}) {
    for (const PF_PixelFormat format : {PF_PixelFormat_ARGB64, PF_PixelFormat_ARGB128}) {
      SCOPED_TRACE(std::string(name) + (format == PF_PixelFormat_ARGB64 ? ", 16 bits" : ", float"));
      useLook(ostra::test::look(name));
      expectPartsAreCrops(layer, [&](const FloatImage& input) { return render(input, format); });
    }
  }
}

// The layer's own size places the lights, the colour maps and the extrusion's centre, and the
// maps' pixels are counted from its corner: an input grown by a transparent margin gives, over the
// layer, the very frame the layer alone gives.
TEST_F(RegionTest, AGrownInputIsBevelledAsTheLayerItHolds) {
  const RgbaImage layer = ostra::test::artwork(1);
  for (const char* name :
       {"defaults", "rainbow_parallel", "cyber_punk_extrude", "custom_layer_low"}) {
    SCOPED_TRACE(name);
    useLook(ostra::test::look(name));
    const RgbaImage alone = render(layer);
    renderer().setInputBounds(ostra::hostsim::InputBounds{-21, -21, layer.width, layer.height});
    const RgbaImage grown = crop(render(padded(layer, 21)), -21, {0, 0, layer.width, layer.height});
    renderer().setInputBounds(std::nullopt);
    EXPECT_TRUE(grown.rgba == alone.rgba)
        << ostra::cli::describe(ostra::cli::compareImages(grown, alone), grown, alone);
  }
}

}  // namespace
