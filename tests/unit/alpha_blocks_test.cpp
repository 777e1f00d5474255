// What a layer holds, block by block, read from the host's rows at each depth: transparent
// (below 0.01), not, any alpha at all, below full and below half opacity, with the threshold's
// rounding counted both ways.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "plugin/gpu/alpha_blocks.h"
#include "plugin/gpu/world_format.h"
#include "plugin/gpu/world_pixels.h"
#include "tests/support/fake_host.h"

using Kestrix::Bevel::AlphaBlocks;
using Kestrix::Bevel::eightBitWorld;
using Kestrix::Bevel::findWorldFormat;
using Kestrix::Bevel::WorldFormat;
using ostra::test::FakeHost;
using ostra::test::PaddedWorld;

namespace {

// The blocks as a Render reads them: the rows found through the host's callbacks, then read.
void readAlphaBlocks(PF_InData* in_data, PF_LayerDef* world, const WorldFormat& format,
                     AlphaBlocks& blocks) {
  const Kestrix::Bevel::WorldPixels pixels(in_data, format);
  Kestrix::Bevel::readAlphaRows(pixels.base(world), *world, format, blocks);
}

constexpr uint8_t kClear = AlphaBlocks::kClear;
constexpr uint8_t kSolid = AlphaBlocks::kSolid;
constexpr uint8_t kAny = AlphaBlocks::kAny;
constexpr uint8_t kPartial = AlphaBlocks::kTranslucent;
constexpr uint8_t kBelowHalf = AlphaBlocks::kBelowHalf;

// A 40 x 20 layer, transparent but for pixel (21, 9) of the given alphas (8-bit, 16-bit and
// float), read at each depth.
struct Probe {
  const char* name;
  uint8_t eight;
  uint16_t sixteen;
  float floating;
  uint8_t flags;  // of the pixel alone
};

TEST(AlphaBlocks, EachDepthsAlphaIsTakenAsThePassesReadIt) {
  const Probe probes[] = {
      {"zero", 0, 0, 0.0f, kClear | kPartial},
      {"below a hundredth", 2, 327, 0.0099f, kClear | kAny | kPartial},
      {"a hundredth and above", 3, 330, 0.0101f, kSolid | kAny | kPartial | kBelowHalf},
      {"just below half", 127, 16319, 0.498f, kSolid | kAny | kPartial | kBelowHalf},
      {"just above half", 128, 16450, 0.502f, kSolid | kAny | kPartial},
      {"nearly opaque", 254, 32767, 0.9999f, kSolid | kAny | kPartial},
      {"opaque", 255, 32768, 1.0f, kSolid | kAny},
  };
  for (const Probe& p : probes) {
    FakeHost host;
    PaddedWorld eight(40, 20, 40 * 4 + 4), sixteen(40, 20, 40 * 8 + 8),
        floats(40, 20, 40 * 16 + 16);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 40; ++x) {
        *eight.pixel(x, y) = 0;
        sixteen.put<uint16_t>(x, y, 0, 0);
        floats.put<float>(x, y, 0, 0.0f);
      }
    }
    *eight.pixel(21, 9) = p.eight;
    sixteen.put<uint16_t>(21, 9, 0, p.sixteen);
    floats.put<float>(21, 9, 0, p.floating);
    struct Depth {
      const char* name;
      PaddedWorld& world;
      uint32_t code;
    };
    for (const Depth& d : {Depth{"8 bits", eight, PF_PixelFormat_ARGB32},
                           Depth{"16 bits", sixteen, PF_PixelFormat_ARGB64},
                           Depth{"float", floats, PF_PixelFormat_ARGB128}}) {
      AlphaBlocks blocks;
      readAlphaBlocks(host.inData(), &d.world.def, *findWorldFormat(d.code), blocks);
      ASSERT_TRUE(blocks.known());
      // The pixel's own block holds transparent pixels around it too.
      EXPECT_EQ(blocks.flagsIn(21, 9, 21, 9), p.flags | kClear | kPartial)
          << p.name << ", " << d.name;
      EXPECT_EQ(blocks.flagsIn(0, 0, 7, 7), kClear | kPartial) << p.name << ", " << d.name;
      EXPECT_EQ(blocks.flagsIn(-50, -50, -1, 30), 0) << "left of the layer: nothing";
    }
  }
}

// A float alpha within rounding of 0.01 counts both ways; non-finite and negative ones are
// transparent, as the upload makes them.
TEST(AlphaBlocks, FloatAlphaAtTheThresholdIsBothAndNonFiniteIsTransparent) {
  FakeHost host;
  PaddedWorld floats(16, 16, 16 * 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const float nan = std::numeric_limits<float>::quiet_NaN();
      const float inf = std::numeric_limits<float>::infinity();
      floats.put<float>(x, y, 0, x < 8 ? (y < 8 ? nan : -inf) : (y < 8 ? inf : -0.5f));
    }
  }
  AlphaBlocks blocks;
  readAlphaBlocks(host.inData(), &floats.def, *findWorldFormat(PF_PixelFormat_ARGB128), blocks);
  EXPECT_EQ(blocks.flagsIn(0, 0, 15, 15), kClear | kPartial);

  floats.put<float>(3, 3, 0, 0.01f);
  readAlphaBlocks(host.inData(), &floats.def, *findWorldFormat(PF_PixelFormat_ARGB128), blocks);
  EXPECT_EQ(blocks.flagsIn(0, 0, 7, 7), kClear | kSolid | kAny | kPartial | kBelowHalf);

  // Past full opacity is opaque, as the upload holds alpha at 1.
  for (int y = 8; y < 16; ++y) {
    for (int x = 8; x < 16; ++x) floats.put<float>(x, y, 0, x % 2 == 0 ? 1.0f : 7.5f);
  }
  readAlphaBlocks(host.inData(), &floats.def, *findWorldFormat(PF_PixelFormat_ARGB128), blocks);
  EXPECT_EQ(blocks.flagsIn(8, 8, 15, 15), kSolid | kAny);
}

TEST(AlphaBlocks, UnknownAnswersEverythingAndBadRowsAreRefused) {
  const AlphaBlocks unknown;
  EXPECT_FALSE(unknown.known());
  EXPECT_EQ(unknown.flagsIn(0, 0, 3, 3), kClear | kSolid | kAny | kPartial | kBelowHalf);
  FakeHost host;
  AlphaBlocks blocks;
  // Rows shorter than their pixels, and 8-bit rows of a byte more than whole pixels (which the
  // upload refuses, and which the last row would read past the buffer): the reader may run
  // before the upload has looked at them.
  for (const int rowbytes : {16 * 4 - 4, 16 * 4 + 1}) {
    PaddedWorld world(16, 8, rowbytes);
    EXPECT_THROW(readAlphaBlocks(host.inData(), &world.def, eightBitWorld(), blocks), int)
        << rowbytes;
    EXPECT_FALSE(blocks.known());
  }
}

}  // namespace

namespace {

// 8-bit rows are read eight pixels at a time where all eight are transparent or all opaque, and
// pixel by pixel otherwise and in a row's last, narrower block.
TEST(AlphaBlocks, EightBitBlocksOfEveryKindAndARowsNarrowLastBlock) {
  FakeHost host;
  constexpr int kWidth = 21, kHeight = 8;  // blocks of columns 0-7, 8-15 and 16-20
  PaddedWorld world(kWidth, kHeight, kWidth * 4 + 8);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      *world.pixel(x, y) = x < 8 ? 255 : x < 16 ? 0 : (x == 20 && y == 5 ? 128 : 255);
      // The colour bytes beside each alpha must not count.
      world.pixel(x, y)[1] = world.pixel(x, y)[2] = world.pixel(x, y)[3] = 0x7F;
    }
  }
  AlphaBlocks blocks;
  readAlphaBlocks(host.inData(), &world.def, eightBitWorld(), blocks);
  EXPECT_EQ(blocks.flagsIn(0, 0, 7, 7), kSolid | kAny) << "all opaque";
  EXPECT_EQ(blocks.flagsIn(8, 0, 15, 7), kClear | kPartial) << "all transparent";
  EXPECT_EQ(blocks.flagsIn(16, 0, 20, 7), kSolid | kAny | kPartial) << "the last, with one 128";
}

}  // namespace

namespace {

// Whether a layer's every edge is hard, read with its blocks at each depth: every alpha
// transparent (below 0.01, up to 2 of 255) or one and the same opacity. The 21 x 8 layer's
// 8-bit rows hold blocks read eight pixels at a time (all transparent, all opaque), blocks read
// pixel by pixel, and a narrower last block; the row padding (0xAB bytes) is never read.
struct EdgeCase {
  std::string name;
  std::function<uint8_t(int, int)> alpha;
  bool hard;
};

class HardEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(HardEdges, OnlyWithOneOpacityBesideTransparency) {
  constexpr int kWidth = 21, kHeight = 8;
  FakeHost host;
  PaddedWorld eight(kWidth, kHeight, kWidth * 4 + 12), sixteen(kWidth, kHeight, kWidth * 8 + 12),
      floats(kWidth, kHeight, kWidth * 16 + 12);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t alpha = GetParam().alpha(x, y);
      *eight.pixel(x, y) = alpha;
      sixteen.put<uint16_t>(x, y, 0, static_cast<uint16_t>(std::lround(alpha * 32768.0 / 255)));
      floats.put<float>(x, y, 0, alpha / 255.0f);
    }
  }
  AlphaBlocks blocks;
  readAlphaBlocks(host.inData(), &eight.def, eightBitWorld(), blocks);
  EXPECT_EQ(blocks.onlyHardEdges(), GetParam().hard) << "8 bits";
  readAlphaBlocks(host.inData(), &sixteen.def, *findWorldFormat(PF_PixelFormat_ARGB64), blocks);
  EXPECT_EQ(blocks.onlyHardEdges(), GetParam().hard) << "16 bits";
  readAlphaBlocks(host.inData(), &floats.def, *findWorldFormat(PF_PixelFormat_ARGB128), blocks);
  EXPECT_EQ(blocks.onlyHardEdges(), GetParam().hard) << "float";
}

// Columns 8 to 15 of rows 2 to 5: one whole 8-bit block.
bool inSquare(int x, int y) { return x >= 8 && x < 16 && y >= 2 && y < 6; }

INSTANTIATE_TEST_SUITE_P(
    Cases, HardEdges,
    ::testing::Values(
        EdgeCase{"opaque_square", [](int x, int y) { return inSquare(x, y) ? 255 : 0; }, true},
        EdgeCase{"half_opaque_square", [](int x, int y) { return inSquare(x, y) ? 128 : 0; }, true},
        EdgeCase{"nearly_transparent_pixels_count_as_transparent",
                 [](int x, int y) { return inSquare(x, y) ? 255 : (x + y) % 3; }, true},
        EdgeCase{"all_transparent", [](int, int) { return 1; }, true},
        EdgeCase{"one_antialiased_pixel_in_the_narrow_last_block",
                 [](int x, int y) { return x == 20 && y == 3 ? 3
                                           : inSquare(x, y)  ? 255
                                                             : 0; },
                 false},
        EdgeCase{"two_opacities",
                 [](int x, int y) { return inSquare(x, y) ? (x < 12 ? 255 : 254) : 0; }, false},
        EdgeCase{"an_opaque_block_beside_half_opaque_pixels",
                 [](int x, int y) { return inSquare(x, y)    ? 255
                                           : x < 8 && y == 2 ? 128
                                                             : 0; },
                 false}),
    [](const auto& c) { return c.param.name; });

}  // namespace
