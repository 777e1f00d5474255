// quellon's images at every depth: 16-bit PNG files keep their 16 bits, and the host's worlds
// take each depth's full intensity (255, 32768, 1.0). OpenEXR files are tests/exr's.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "image_depth.h"
#include "png_io.h"

namespace {

using ostra::cli::FloatImage;
using ostra::cli::Rgba16Image;
using ostra::cli::RgbaImage;

// The file goes in the system's temporary directory under the given name.
std::string temporary(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

TEST(ImageFiles, SixteenBitPngsKeepEveryLevelAndEightBitOnesWiden) {
  // Levels that 8 bits cannot tell apart, and the extremes.
  Rgba16Image deep{3, 2, {0, 1,  2,   65535, 256,   257, 258,   32768, 65534, 65535, 12345, 0,
                          7, 70, 700, 7000,  65535, 0,   65535, 1,     40000, 40001, 40002, 65535}};
  const std::string path = temporary("quellon_image_files_16.png");
  ostra::cli::writePng(path, deep);
  // Reading at 16 bits returns every level exactly as it was written.
  EXPECT_EQ(ostra::cli::readPng16(path).rgba, deep.rgba);
  std::vector<std::string> notices;
  const RgbaImage reduced = ostra::cli::readPng(path, &notices);
  // Byte 4 is the second pixel's red, level 256. At 8 bits it becomes 1.
  EXPECT_EQ(reduced.rgba[4], 1) << "256 is level 1 of 255";
  // Exactly one notice reports the reduction, not one per pixel.
  EXPECT_EQ(notices.size(), 1u) << "the reduction is told";

  const RgbaImage eight{1, 1, {0, 128, 255, 255}};
  ostra::cli::writePng(path, eight);
  // Widening multiplies by 257. For example, 128 becomes 32896 and 255 becomes 65535.
  EXPECT_EQ(ostra::cli::readPng16(path).rgba, (std::vector<uint16_t>{0, 128 * 257, 65535, 65535}));
  std::filesystem::remove(path);
}

TEST(ImageFiles, WorldsOfEachDepthTakeTheirFullIntensity) {
  // The second pixel holds 2.5 and -0.5, outside the 0 to 1 range.
  const FloatImage image{2, 1, {1.0f, 0.5f, 0.0f, 1.0f, 2.5f, -0.5f, 0.25f, 0.5f}};
  const auto sixteen = ostra::cli::toWorld(image, PF_PixelFormat_ARGB64);
  const PF_Pixel16& opaque = sixteen.pixel<PF_Pixel16>(0, 0);
  // Full intensity in a 16-bit world is 32768, not 65535.
  EXPECT_EQ(opaque.alpha, 32768);
  EXPECT_EQ(opaque.red, 32768);
  // 0.5 of 32768 gives 16384.
  EXPECT_EQ(opaque.green, 16384);
  const PF_Pixel16& clamped = sixteen.pixel<PF_Pixel16>(1, 0);
  EXPECT_EQ(clamped.red, 32768) << "16 bits hold no more than full intensity";
  // -0.5 clamps to 0.
  EXPECT_EQ(clamped.green, 0);
  const auto eight = ostra::cli::toWorld(image, PF_PixelFormat_ARGB32);
  // At 8 bits, 0.5 gives 128.
  EXPECT_EQ(eight.at(0, 0).green, 128);
  const auto floats = ostra::cli::toWorld(image, PF_PixelFormat_ARGB128);
  EXPECT_EQ(floats.pixel<PF_PixelFloat>(1, 0).red, 2.5f) << "float keeps what is above 1";
  // A float world gives back every value, including those outside 0 to 1.
  EXPECT_EQ(ostra::cli::floatFromWorld(floats).rgba, image.rgba);
  // Index 1 is the first pixel's green. 16384 in a 16-bit world reads back as exactly 0.5.
  EXPECT_EQ(ostra::cli::floatFromWorld(sixteen).rgba[1], 0.5f);
}

}  // namespace
