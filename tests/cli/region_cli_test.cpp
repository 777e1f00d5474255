// quellon render --region renders the part of the layer a host would ask for: the file written
// is the whole render's crop where the rectangle meets the layer, at --downsample too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli_process.h"
#include "png_io.h"
#include "test_images.h"

namespace {

using ostra::cli::RgbaImage;

RgbaImage crop(const RgbaImage& image, int x0, int y0, int x1, int y1) {
  RgbaImage out{x1 - x0, y1 - y0, {}};
  for (int y = y0; y < y1; ++y) {
    const auto row = image.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * image.width + x0) * 4;
    out.rgba.insert(out.rgba.end(), row, row + static_cast<std::ptrdiff_t>(out.width) * 4);
  }
  return out;
}

class RegionCliTest : public ostra::test::CliTest {};

TEST_F(RegionCliTest, ARegionWritesTheWholeRendersCrop) {
  ostra::cli::writePng(path("in.png"), ostra::test::disc(96, 30));
  for (const int factor : {1, 2}) {
    const std::string downsample = std::to_string(factor);
    SCOPED_TRACE("--downsample " + downsample);
    const int side = 96 / factor;
    const std::vector<std::string> common = {"--downsample", downsample, "--set",
                                             "Bevel End=12", "--set",    "Quality=Medium"};
    std::vector<std::string> whole = {"render", "in.png", "-o", "whole.png"};
    whole.insert(whole.end(), common.begin(), common.end());
    ASSERT_EQ(quellon(whole).status, 0);
    // From above the layer's top, 40 wide and 30 high: rows 0 to 24 of columns 10 to 49, cut at
    // the delivered layer's right edge.
    std::vector<std::string> part = {"render",   "in.png",   "-o",
                                     "part.png", "--region", "10,-5,40,30"};
    part.insert(part.end(), common.begin(), common.end());
    const ostra::test::QuellonRun run = quellon(part);
    ASSERT_EQ(run.status, 0) << run.err;
    const RgbaImage full = ostra::cli::readPng(path("whole.png"));
    const RgbaImage got = ostra::cli::readPng(path("part.png"));
    ASSERT_EQ(full.width, side);
    const int right = std::min(50, side);
    ASSERT_EQ(got.width, right - 10);
    ASSERT_EQ(got.height, 25);
    EXPECT_TRUE(got.rgba == crop(full, 10, 0, right, 25).rgba);
  }
}

}  // namespace
