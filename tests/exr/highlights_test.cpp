// A float look with a strong light: its OpenEXR file holds values above 1.0, which the 8-bit
// render of the same look clamps to full intensity.
#include <gtest/gtest.h>

#include <OpenEXR/ImfRgbaFile.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "exr_io.h"
#include "image_depth.h"
#include "tests/integration/artwork.h"
#include "tests/integration/renderer_fixture.h"

namespace {

using ostra::cli::FloatImage;
using ostra::cli::RgbaImage;

class ExrHighlightsTest : public ostra::test::RendererTest {};

TEST_F(ExrHighlightsTest, AStrongLightWritesValuesAboveOneToTheExrAndClampsThemAtEightBits) {
  set("L1 Color=#ffffff");
  set("L1 Intensity=200");
  set("Metallic=80");
  const RgbaImage input = ostra::test::artwork(1);
  const FloatImage floats = render(ostra::cli::toFloat(input), PF_PixelFormat_ARGB128);
  const RgbaImage eight = render(input);

  const std::filesystem::path exr =
      std::filesystem::temp_directory_path() / "quellon_deep_colour_test.exr";
  ostra::cli::writeExr(exr.string(), floats);
  // Read back by OpenEXR's own RGBA interface, not by ours.
  Imf::RgbaInputFile file(exr.string().c_str());
  const Imath::Box2i window = file.dataWindow();
  const int width = window.max.x - window.min.x + 1;
  const int height = window.max.y - window.min.y + 1;
  ASSERT_EQ(width, eight.width);
  ASSERT_EQ(height, eight.height);
  std::vector<Imf::Rgba> pixels(static_cast<std::size_t>(width) * height);
  file.setFrameBuffer(pixels.data() - window.min.x - window.min.y * width, 1, width);
  file.readPixels(window.min.y, window.max.y);
  std::filesystem::remove(exr);

  int above = 0;
  int clamped = 0;
  float brightest = 0;
  for (std::size_t p = 0; p < pixels.size(); ++p) {
    const float channels[3] = {pixels[p].r, pixels[p].g, pixels[p].b};
    bool bright = false;
    for (int c = 0; c < 3; ++c) {
      brightest = std::max(brightest, channels[c]);
      if (channels[c] <= 1.0f) continue;
      bright = true;
      // The 8-bit render holds the same light at full intensity, no more and no wrap-around.
      if (eight.rgba[p * 4 + c] == 255)
        ++clamped;
      else
        ADD_FAILURE() << "pixel " << p << " channel " << c << ": " << channels[c] << " in float, "
                      << int(eight.rgba[p * 4 + c]) << " at 8 bits";
    }
    above += bright;
  }
  std::printf(
      "%d pixels above 1.0 in the EXR (brightest %.3f); the 8-bit render holds 255 in "
      "all %d of their channels above 1\n",
      above, brightest, clamped);
  EXPECT_GT(above, 50);
}

}  // namespace
