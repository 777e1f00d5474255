// Two images judged as the golden renders are: the worst channel, where it lies, and the share
// of loosely matching pixels, each at its limit and just past it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "image_compare.h"

namespace {

using ostra::cli::compareImages;
using ostra::cli::RgbaImage;

// 50 × 20 pixels: 0.1 % of them is one pixel.
RgbaImage grey() { return {50, 20, std::vector<uint8_t>(50 * 20 * 4, 128)}; }

// Each change adds a signed amount to one byte of the image: the pixel index, and a channel from 0
// to 3 within that pixel's RGBA.
struct Change {
  int pixel;
  int channel;
  int by;
};

// These are the expected results of one comparison. worstAt is a pixel index, and loose counts the
// pixels off by more than 1.
struct CompareCase {
  const char* what;
  std::vector<Change> changes;
  int worst;
  int worstAt;
  std::size_t loose;
  bool within;
};

TEST(ImageCompareTest, JudgesTheWorstChannelAndTheShareOfLoosePixels) {
  // In the second case, three pixels (3, 150 and 999) all differ by 1, and worstAt is 3. So among
  // equal worst differences, the earliest pixel is reported.
  const CompareCase cases[] = {
      {"identical", {}, 0, 0, 0, true},
      {"off by 1 anywhere is not loose", {{3, 0, 1}, {150, 2, -1}, {999, 3, 1}}, 1, 3, 0, true},
      {"one loose pixel is the 0.1 % allowed", {{7, 1, 2}}, 2, 7, 1, true},
      {"two loose pixels are too many", {{7, 1, 2}, {9, 2, -2}}, 2, 7, 2, false},
      {"3 is too far, in alpha too", {{42, 3, -3}}, 3, 42, 1, false},
  };
  for (const CompareCase& c : cases) {
    SCOPED_TRACE(c.what);
    const RgbaImage a = grey();
    RgbaImage b = grey();
    // Every byte starts at 128, so changes of up to ±3 stay in range.
    for (const Change& change : c.changes) b.rgba[change.pixel * 4 + change.channel] += change.by;
    const ostra::cli::ImageDifference difference = compareImages(a, b);
    EXPECT_EQ(difference.worst, c.worst);
    EXPECT_EQ(difference.worstAt, std::size_t(c.worstAt));
    EXPECT_EQ(difference.loose, c.loose);
    // 50 × 20 gives 1000 pixels whatever the changes.
    EXPECT_EQ(difference.pixels, 1000u);
    EXPECT_EQ(difference.within, c.within);
    EXPECT_EQ(compareImages(b, a).worst, c.worst) << "either way round";
  }
}

TEST(ImageCompareTest, NamesTheWorstPixelWithBothValuesAndRefusesOtherSizes) {
  const RgbaImage a = grey();
  RgbaImage b = grey();
  // The byte sits at x 5, row 3, in blue. Raising it from 128 to 200 makes a difference of 72.
  b.rgba[(3 * 50 + 5) * 4 + 2] = 200;
  const std::string line = ostra::cli::describe(compareImages(a, b), a, b);
  EXPECT_NE(line.find("max channel difference 72 at (5, 3): 128,128,128,128 against "
                      "128,128,200,128"),
            std::string::npos)
      << line;
  EXPECT_NE(line.find("1 of 1000 pixels (0.1 %) off by more than 1"), std::string::npos) << line;

  const RgbaImage narrow{10, 10, std::vector<uint8_t>(10 * 10 * 4, 128)};
  // Images of different sizes are refused with an exception rather than compared.
  EXPECT_THROW(compareImages(a, narrow), std::invalid_argument);
}

}  // namespace
