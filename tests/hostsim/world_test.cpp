/*
 * Checks the host simulation's World pixel buffer against the PF_LayerDef record it hands to an
 * effect. The record must give the world's own width, height, stride, extent and data pointer, and
 * fill, packed conversion, copies and moves must keep it on the right bytes. paddingIntact must
 * catch any write into the bytes past a row's pixels. 16-bit and float worlds must keep their
 * format flag and channel alignment. The host's pixel-data and world-format callbacks must serve
 * only a world of the matching depth, refuse null pointers, and fail on request or once the host
 * is gone.
 */
#include "hostsim/world.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "AE_EffectCBSuites.h"
#include "case_name.h"
#include "fake_module.h"
#include "hostsim/host.h"

namespace ostra::hostsim::test {
namespace {

// One 8-bit layout; `what` becomes the case's name through NameByWhat.
struct Layout {
  const char* what;
  A_long width;
  A_long height;
  A_long rowbytes;  // 0: the default, width × 4
};

class WorldLayout : public ::testing::TestWithParam<Layout> {
 protected:
  // A rowbytes of 0 takes the two-argument constructor, so the default stride is tested as well as
  // an explicit one.
  World make() const {
    const Layout& c = GetParam();
    return c.rowbytes == 0 ? World(c.width, c.height) : World(c.width, c.height, c.rowbytes);
  }
  // The stride the world should report, e.g. "packed 64 wide" gives 64 × 4 = 256 and "padded rows"
  // keeps its own 24.
  A_long rowbytes() const {
    return GetParam().rowbytes == 0 ? GetParam().width * 4 : GetParam().rowbytes;
  }
};

TEST_P(WorldLayout, DescribesItsOwnBytesAndGuardsThePadding) {
  const Layout& c = GetParam();
  World world = make();
  const PF_LayerDef& def = world.def();
  EXPECT_EQ(def.width, c.width);
  EXPECT_EQ(def.height, c.height);
  EXPECT_EQ(def.rowbytes, rowbytes());
  EXPECT_EQ(def.world_flags, 0);
  EXPECT_EQ(def.extent_hint.left, 0);
  EXPECT_EQ(def.extent_hint.top, 0);
  EXPECT_EQ(def.extent_hint.right, c.width);
  EXPECT_EQ(def.extent_hint.bottom, c.height);
  // The buffer is exactly stride × height, last row's padding included: "padded rows" is 24 × 4 =
  // 96 bytes, 20 of each row pixels and 4 padding.
  ASSERT_EQ(world.bytes().size(), static_cast<size_t>(rowbytes()) * c.height);
  // A world with no bytes gives a null data pointer. "no columns but padded rows" still has 12 × 3
  // = 36 bytes, so its pointer is the buffer's start.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(def.data),
            world.bytes().empty() ? nullptr : world.bytes().data());
  EXPECT_TRUE(world.paddingIntact());

  // Every pixel sits at its row's offset, starts transparent black, and is reached by fill.
  const PF_Pixel red{255, 255, 0, 0};
  // Red is {alpha 255, red 255, green 0, blue 0}, so bytes 255, 255, 0 at each address show the
  // alpha-first order in memory.
  world.fill(red);
  for (A_long y = 0; y < c.height; ++y) {
    for (A_long x = 0; x < c.width; ++x) {
      const auto* address = reinterpret_cast<const uint8_t*>(&world.at(x, y));
      // With "rowbytes not a multiple of 4" (3 wide, stride 15), pixel (2, 1) sits at 15 + 8 = 23,
      // so pixels need not be 4-byte aligned.
      ASSERT_EQ(address - world.bytes().data(), static_cast<ptrdiff_t>(y) * rowbytes() + x * 4);
      ASSERT_EQ(address[0], 255);
      ASSERT_EQ(address[1], 255);
      ASSERT_EQ(address[2], 0);
    }
  }
  EXPECT_TRUE(world.paddingIntact()) << "fill wrote past a row's width";

  // A write just past the last row's pixels is seen.
  if (rowbytes() > c.width * 4 && c.height > 0) {
    world.bytes()[static_cast<size_t>(c.height - 1) * rowbytes() + c.width * 4] = 0;
    EXPECT_FALSE(world.paddingIntact());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldLayout,
                         ::testing::Values(Layout{"empty", 0, 0, 0},
                                           Layout{"no columns but padded rows", 0, 3, 12},
                                           Layout{"packed 64 wide", 64, 3, 0},
                                           Layout{"padded rows", 5, 4, 24},
                                           Layout{"rowbytes not a multiple of 4", 3, 2, 15},
                                           Layout{"one padded column of 64", 1, 64, 7}),
                         NameByWhat());

// A stride of 15 is one byte short of 4 × 4. 1 << 30 pixels of 4 bytes make a 2^32-byte row, past
// what a 32-bit A_long stride holds.
TEST(World, RefusesNegativeSizesAndShortRows) {
  EXPECT_THROW(World(-1, 2), std::invalid_argument);
  EXPECT_THROW(World(2, -1), std::invalid_argument);
  EXPECT_THROW(World(4, 2, 15), std::invalid_argument);
  EXPECT_THROW(World(1 << 30, 1), std::invalid_argument);  // its row would not fit rowbytes
  World world(4, 2);
  // Pixel access is bounds-checked on both axes and throws out_of_range, where bad sizes at
  // construction throw invalid_argument.
  EXPECT_THROW(world.at(4, 0), std::out_of_range);
  EXPECT_THROW(world.at(0, 2), std::out_of_range);
  EXPECT_THROW(world.at(-1, 0), std::out_of_range);
}

// Every byte differs, so a skewed or swapped row shows.
std::vector<uint8_t> ramp(A_long width, A_long height) {
  // Byte i holds i × 7 + 1 mod 256. Since 7 is odd, any 256 consecutive bytes differ, which covers
  // every image here (at most 64 bytes).
  std::vector<uint8_t> argb(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < argb.size(); ++i) argb[i] = static_cast<uint8_t>(i * 7 + 1);
  return argb;
}

TEST(World, PackedBytesGoToTheirRowsAndBack) {
  const A_long width = 5, height = 3;
  const std::vector<uint8_t> argb = ramp(width, height);
  // A stride of 27 leaves 7 padding bytes after each row's 20 pixel bytes, and it is not a
  // multiple of 4.
  const World world = World::fromPacked(argb, width, height, 27);
  EXPECT_TRUE(world.paddingIntact());
  const PF_Pixel& last = world.at(4, 2);
  // Pixel (4, 2) is at packed index (2 × 5 + 4) × 4 = 56 but at 2 × 27 + 16 = 70 in the world, so
  // a copy that ignored the stride would fail here.
  const size_t lastIndex = (2 * width + 4) * 4;
  EXPECT_EQ(last.alpha, argb[lastIndex]);
  EXPECT_EQ(last.red, argb[lastIndex + 1]);
  EXPECT_EQ(last.green, argb[lastIndex + 2]);
  EXPECT_EQ(last.blue, argb[lastIndex + 3]);
  // toPacked drops the padding, so both the padded and the default-stride world give back the
  // input bytes.
  EXPECT_EQ(world.toPacked(), argb);
  EXPECT_EQ(World::fromPacked(argb, width, height).toPacked(), argb);

  // The 60 ramp bytes fall short of the 5 × 4 × 4 = 80 a fourth row needs.
  EXPECT_THROW(World::fromPacked(argb, width, height + 1), std::invalid_argument);
}

// def() is what the effect gets: it must name the bytes of the world it belongs to.
TEST(World, CopiesAndMovesKeepTheRecordOnTheirOwnBytes) {
  // Stride 20 for 16 pixel bytes leaves 4 padding bytes a row; the copy and the move must both
  // keep it.
  World original = World::fromPacked(ramp(4, 4), 4, 4, 20);
  // A copy gets its own buffer, and its record must point into that buffer, not into the
  // original's.
  World copy = original;
  EXPECT_NE(copy.def().data, original.def().data);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(copy.def().data), copy.bytes().data());
  EXPECT_EQ(copy.toPacked(), original.toPacked());

  const PF_PixelPtr data = original.def().data;
  // A move hands over the buffer and its pointer unchanged; the source is left empty, with null
  // data and width 0.
  World moved = std::move(original);
  EXPECT_EQ(moved.def().data, data);
  EXPECT_EQ(original.def().data, nullptr);  // NOLINT(bugprone-use-after-move): it is emptied
  EXPECT_EQ(original.width(), 0);
  copy = std::move(moved);
  EXPECT_EQ(copy.def().data, data);
  EXPECT_EQ(copy.rowbytes(), 20);
}

// 16-bit and float worlds: rows of whole, aligned pixels of the world's own type.
struct DeepLayout {
  const char* what;
  PF_PixelFormat format;
  A_long rowbytes;  // 0: packed
  // Stride expected after construction: the packed size when rowbytes is 0, otherwise the given
  // value.
  A_long expectedRowbytes;
};

class DeepWorld : public ::testing::TestWithParam<DeepLayout> {};

TEST_P(DeepWorld, KeepsItsFormatFlagAndAlignedPixels) {
  const DeepLayout& c = GetParam();
  // With rowbytes 0 the rows are packed: 5 pixels of 8 bytes (ARGB64) give 40, of 16 bytes
  // (ARGB128) give 80.
  World world = World::withFormat(c.format, 5, 3, c.rowbytes);
  EXPECT_EQ(world.format(), c.format);
  EXPECT_EQ(worldFormat(world.def()), c.format);
  EXPECT_EQ(world.def().world_flags, PF_WorldFlag_DEEP);
  EXPECT_EQ(world.rowbytes(), c.expectedRowbytes);
  const A_long pixelBytes = bytesPerPixelOf(c.format);
  for (A_long y = 0; y < 3; ++y) {
    for (A_long x = 0; x < 5; ++x) {
      const auto* address = c.format == PF_PixelFormat_ARGB64
                                ? static_cast<const void*>(&world.pixel<PF_Pixel16>(x, y))
                                : static_cast<const void*>(&world.pixel<PF_PixelFloat>(x, y));
      ASSERT_EQ(static_cast<const uint8_t*>(address) - world.bytes().data(),
                static_cast<ptrdiff_t>(y) * c.expectedRowbytes + x * pixelBytes);
      // pixelBytes / 4 is one channel's size, 2 or 4, so every pixel starts on its channel's
      // boundary. Strides 46 and 84 keep that, being multiples of 2 and 4.
      ASSERT_EQ(reinterpret_cast<uintptr_t>(address) % (pixelBytes / 4), 0u) << "aligned";
    }
  }
  EXPECT_TRUE(world.paddingIntact());
  // at() serves only 8-bit worlds; deep pixels go through pixel<T>. toPacked is 8-bit only as
  // well.
  EXPECT_THROW(world.at(0, 0), std::logic_error) << "an 8-bit pixel of a deep world";
  EXPECT_THROW(world.toPacked(), std::logic_error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeepWorld,
    ::testing::Values(DeepLayout{"16 bit packed", PF_PixelFormat_ARGB64, 0, 40},
                      DeepLayout{"16 bit padded", PF_PixelFormat_ARGB64, 46, 46},
                      DeepLayout{"float packed", PF_PixelFormat_ARGB128, 0, 80},
                      DeepLayout{"float padded", PF_PixelFormat_ARGB128, 84, 84}),
    NameByWhat());

// 41 splits a 16-bit channel, 82 is not a multiple of a float's 4 bytes, and 64 is short of the 80
// bytes a float row needs. BGRA32 is not a format World accepts.
TEST(DeepWorld, RefusesRowsThatMisalignTheirChannelsAndUnknownFormats) {
  EXPECT_THROW(World::withFormat(PF_PixelFormat_ARGB64, 5, 3, 41), std::invalid_argument);
  EXPECT_THROW(World::withFormat(PF_PixelFormat_ARGB128, 5, 3, 82), std::invalid_argument);
  EXPECT_THROW(World::withFormat(PF_PixelFormat_ARGB128, 5, 3, 64), std::invalid_argument);
  EXPECT_THROW(World::withFormat(PF_PixelFormat_BGRA32, 5, 3), std::invalid_argument);
}

// Each depth's pixels are reached by its own call, and only for a world of that depth: a module
// that read a 16-bit world as 8-bit would be refused here.
TEST(PixelDataByDepth, EachCallServesItsOwnDepthAndTheWorldSuiteNamesIt) {
  FakeModule fake;
  Host host(fake.path());
  World eight(4, 2);
  World sixteen = World::withFormat(PF_PixelFormat_ARGB64, 4, 2);
  World floats = World::withFormat(PF_PixelFormat_ARGB128, 4, 2);
  const PF_UtilCallbacks& utils = *host.inData().utils;
  const void* table = nullptr;
  ASSERT_EQ(host.inData().pica_basicP->AcquireSuite(kPFPixelDataSuite, 1, &table), 0);
  const auto& suite = *static_cast<const PF_PixelDataSuite1*>(table);
  ASSERT_EQ(host.inData().pica_basicP->AcquireSuite(kPFWorldSuite, 2, &table), 0);
  const auto& worlds = *static_cast<const PF_WorldSuite2*>(table);

  PF_Pixel16* base16 = nullptr;
  // A refused call also clears the out pointer, so a module cannot go on with a stale base.
  EXPECT_EQ(utils.get_pixel_data16(&sixteen.def(), nullptr, &base16), PF_Err_NONE);
  EXPECT_EQ(static_cast<void*>(base16), static_cast<void*>(sixteen.def().data));
  EXPECT_EQ(utils.get_pixel_data16(&eight.def(), nullptr, &base16), PF_Err_BAD_CALLBACK_PARAM);
  EXPECT_EQ(base16, nullptr);
  PF_PixelFloat* baseFloat = nullptr;
  EXPECT_EQ(suite.get_pixel_data_float(&floats.def(), nullptr, &baseFloat), PF_Err_NONE);
  EXPECT_EQ(static_cast<void*>(baseFloat), static_cast<void*>(floats.def().data));
  EXPECT_EQ(suite.get_pixel_data_float(&sixteen.def(), nullptr, &baseFloat),
            PF_Err_BAD_CALLBACK_PARAM);
  PF_Pixel8* base8 = nullptr;
  EXPECT_EQ(suite.get_pixel_data8(&floats.def(), nullptr, &base8), PF_Err_BAD_CALLBACK_PARAM);
  EXPECT_EQ(suite.get_pixel_data8(&eight.def(), nullptr, &base8), PF_Err_NONE);

  for (const World* world : {&eight, &sixteen, &floats}) {
    PF_PixelFormat format = 0;
    EXPECT_EQ(worlds.PF_GetPixelFormat(&world->def(), &format), PF_Err_NONE);
    EXPECT_EQ(format, world->format());
  }
  // Changing only reserved_long1 of a real world's record is enough for PF_GetPixelFormat to
  // refuse it.
  PF_LayerDef stranger = floats.def();
  stranger.reserved_long1 = 0x12345678;  // a record no world of this host's fills in
  PF_PixelFormat format = 0;
  EXPECT_EQ(worlds.PF_GetPixelFormat(&stranger, &format), PF_Err_BAD_CALLBACK_PARAM);
  // Each acquire is paired with a release so the host's suite count returns to zero.
  host.inData().pica_basicP->ReleaseSuite(kPFPixelDataSuite, 1);
  host.inData().pica_basicP->ReleaseSuite(kPFWorldSuite, 2);
}

class PixelData8 : public ::testing::Test {
 protected:
  PF_Err get(PF_EffectWorld* asked, PF_PixelPtr pixels, PF_Pixel8** out) {
    return host.inData().utils->get_pixel_data8(asked, pixels, out);
  }

  FakeModule fake;
  Host host{fake.path()};
  // Six pixels take 24 bytes, so stride 32 leaves 8 padding bytes a row.
  World world{6, 4, 32};
};

// Poison, so a failed call is seen to clear the out pointer.
PF_Pixel poison;

// With no pixel given, the call returns the world's base; with one given, it returns that pixel's
// address. Both calls are counted.
TEST_F(PixelData8, GivesTheWorldsBaseOrTheGivenPixel) {
  PF_Pixel8* base = &poison;
  ASSERT_EQ(get(&world.def(), nullptr, &base), PF_Err_NONE);
  EXPECT_EQ(base, world.def().data);
  EXPECT_EQ(get(&world.def(), &world.at(2, 3), &base), PF_Err_NONE);
  EXPECT_EQ(base, &world.at(2, 3));
  EXPECT_EQ(host.pixelDataCalls(), 2);
}

TEST_F(PixelData8, RefusesNullPointers) {
  PF_Pixel8* base = &poison;
  EXPECT_EQ(get(nullptr, nullptr, &base), PF_Err_BAD_CALLBACK_PARAM);
  EXPECT_EQ(base, nullptr);
  // A null out pointer is refused as well, with nothing to clear.
  EXPECT_EQ(get(&world.def(), nullptr, nullptr), PF_Err_BAD_CALLBACK_PARAM);
}

TEST_F(PixelData8, FailsOnceWhereTheTestAsks) {
  // The first two calls pass, the third fails with the given error and clears the out pointer, and
  // later calls pass again; all four are counted.
  host.failPixelData(PF_Err_OUT_OF_MEMORY, 2);
  PF_Pixel8* base = nullptr;
  EXPECT_EQ(get(&world.def(), nullptr, &base), PF_Err_NONE);
  EXPECT_EQ(get(&world.def(), nullptr, &base), PF_Err_NONE);
  base = &poison;
  EXPECT_EQ(get(&world.def(), nullptr, &base), PF_Err_OUT_OF_MEMORY);
  EXPECT_EQ(base, nullptr);
  EXPECT_EQ(get(&world.def(), nullptr, &base), PF_Err_NONE);
  EXPECT_EQ(base, world.def().data);
  EXPECT_EQ(host.pixelDataCalls(), 4);
}

TEST(PixelData8WithoutHost, FailsOnceTheHostIsGone) {
  FakeModule fake;
  auto host = std::make_unique<Host>(fake.path());
  // The callback is taken from the table before the host is destroyed; called afterwards, it must
  // return an error and clear the out pointer.
  const auto getPixelData8 = host->inData().utils->get_pixel_data8;
  host.reset();
  World world(2, 2);
  PF_Pixel8* base = &poison;
  EXPECT_NE(getPixelData8(&world.def(), nullptr, &base), PF_Err_NONE);
  EXPECT_EQ(base, nullptr);
}

}  // namespace
}  // namespace ostra::hostsim::test
