// Host worlds to float textures and the converted frame back into host rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "plugin/gpu/pixel_transfer.h"
#include "plugin/gpu/render_frame.h"
#include "plugin/gpu/world_format.h"
#include "tests/support/fake_host.h"
#include "tests/support/gl_read.h"
#include "tests/support/gl_test_context.h"

using namespace gl33core;
using namespace Kestrix::Bevel;
using Kestrix::Bevel::findWorldFormat;
using ostra::test::PaddedWorld;

namespace {

class PixelTransferGLTest : public ostra::test::GLTestBase {
 protected:
  GLuint upload(PaddedWorld& world, GLuint into = 0) {
    int64_t bytesPerPixel = 0;
    GLenum pixelType = GL_NONE;
    float multiplier = 0;
    const GLuint texture = uploadWorld(PF_PixelFormat_ARGB32, &world.def, host.inData(),
                                       &bytesPerPixel, &pixelType, &multiplier, into);
    EXPECT_EQ(bytesPerPixel, 4);
    EXPECT_EQ(pixelType, GL_UNSIGNED_BYTE);
    EXPECT_EQ(multiplier, 1.0f);
    return texture;
  }
  // Renders a frame whose left half is `left` and right half transparent but coloured.
  void renderHalves(int w, int h, const float (&left)[4]) {
    frame().resize(w, h, true);
    frame().beginFrame(false, false);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, w / 2, h);
    glClearColor(left[0], left[1], left[2], left[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(w / 2, 0, w - w / 2, h);
    glClearColor(1, 1, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    frame().convertToOutput(1.0f);
  }
  ostra::test::FakeHost host;
};

}  // namespace

TEST_F(PixelTransferGLTest, PaddedRowsUploadWithoutSkewInHostByteOrder) {
  PaddedWorld world(5, 3, 7 * 4);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      uint8_t* p = world.pixel(x, y);
      for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(10 * (y * 5 + x) + c);
    }
  }
  // Into a float texture of its own, as a Map Layer goes (the driver filters it), and into the
  // frame's kept 8-bit input, as the layer goes (read texel by texel): both read the same k / 255.
  frame().resize(5, 3, true);
  ASSERT_EQ(uploadFormat(PF_PixelFormat_ARGB32, false), GL_RGBA8);
  ASSERT_EQ(uploadFormat(PF_PixelFormat_ARGB32, true), GL_RGBA32F);
  for (const GLuint into : {0u, frame().inputTexture(GL_RGBA8)}) {
    SCOPED_TRACE(into == 0 ? "a new float texture" : "the frame's 8-bit input");
    const GLuint texture = upload(world, into);
    if (into != 0) {
      EXPECT_EQ(texture, into);
    }
    const auto texels = ostra::test::readTextureRgba(texture, 5, 3);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) {
        for (int c = 0; c < 4; ++c) {
          EXPECT_FLOAT_EQ(texels[(y * 5 + x) * 4 + c], world.pixel(x, y)[c] / 255.0f)
              << x << "," << y << " channel " << c;
        }
      }
    }
    GLint rowLength = -1, bound = -1;
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(rowLength, 0);
    EXPECT_EQ(bound, 0);
    if (into == 0) glDeleteTextures(1, &texture);
  }
}

TEST_F(PixelTransferGLTest, OpaqueRedLandsAsAlphaRedGreenBlue) {
  PaddedWorld world(1, 1, 4);
  const uint8_t red[4] = {255, 255, 0, 0};
  std::copy(red, red + 4, world.pixel(0, 0));
  const GLuint texture = upload(world);
  EXPECT_EQ(ostra::test::readTextureRgba(texture, 1, 1), (std::vector<float>{1, 1, 0, 0}));
  glDeleteTextures(1, &texture);
}

TEST_F(PixelTransferGLTest, ReadBackFillsEachRowAndLeavesThePaddingAlone) {
  const float left[4] = {0.2f, 0.4f, 0.6f, 1.0f};
  renderHalves(4, 3, left);
  PaddedWorld output(4, 3, 6 * 4);
  copyToOutput({0, 0, 4, 3}, 0, 0, &output.def, host.inData(), PF_PixelFormat_ARGB32, 4,
               GL_UNSIGNED_BYTE);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      const uint8_t* p = output.pixel(x, y);
      if (x < 2) {
        EXPECT_EQ(p[0], 255);
        EXPECT_NEAR(p[1], 51, 1);
        EXPECT_NEAR(p[2], 102, 1);
        EXPECT_NEAR(p[3], 153, 1);
      } else {
        EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{0, 0, 0, 0}))
            << "alpha 0 is four zero bytes";
      }
    }
    for (int b = 16; b < 24; ++b) EXPECT_EQ(output.bytes[y * 24 + b], 0xAB) << "padding";
  }
  EXPECT_EQ(host.liveHandles, 0);
  EXPECT_EQ(host.outstandingSuites, 0);
}

// A part of a layer goes up from its own first pixel, in every depth's way (8 bits in place, the
// deeper ones converted by rows); a part of the frame comes back where it lies in the output,
// the rest of the output transparent and the rows' padding left alone.
TEST_F(PixelTransferGLTest, APartGoesUpAndAPartComesBackWhereItLies) {
  for (const PF_PixelFormat code : {PF_PixelFormat_ARGB32, PF_PixelFormat_ARGB128}) {
    SCOPED_TRACE(code == PF_PixelFormat_ARGB32 ? "8 bits" : "float");
    const bool floats = code == PF_PixelFormat_ARGB128;
    const int pixelBytes = floats ? 16 : 4;
    PaddedWorld world(5, 4, 5 * pixelBytes + 12);
    const auto level = [](int x, int y, int c) { return 10 * (y * 5 + x) + c; };
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 5; ++x) {
        for (int c = 0; c < 4; ++c) {
          if (floats) {
            world.put<float>(x, y, c, level(x, y, c) / 255.0f);
          } else {
            world.pixel(x, y)[c] = static_cast<uint8_t>(level(x, y, c));
          }
        }
      }
    }
    int64_t bytesPerPixel = 0;
    GLenum pixelType = GL_NONE;
    float multiplier = 0;
    const PixelRect part{1, 2, 4, 4};
    const GLuint texture = uploadWorld(static_cast<uint32_t>(code), &world.def, host.inData(),
                                       &bytesPerPixel, &pixelType, &multiplier, 0, &part);
    const auto texels = ostra::test::readTextureRgba(texture, 3, 2);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        for (int c = 0; c < 4; ++c) {
          EXPECT_NEAR(texels[static_cast<size_t>((y * 3 + x) * 4 + c)],
                      level(1 + x, 2 + y, c) / 255.0f, 1e-6)
              << x << "," << y << " channel " << c;
        }
      }
    }
    glDeleteTextures(1, &texture);
  }

  // The frame's columns 1 and 2 of rows 0 and 1 (one painted, one transparent) into columns 2
  // and 3 of rows 1 and 2 of the output.
  const float left[4] = {0.2f, 0.4f, 0.6f, 1.0f};
  renderHalves(4, 3, left);
  PaddedWorld output(5, 3, 6 * 4);
  copyToOutput({1, 0, 3, 2}, 2, 1, &output.def, host.inData(), PF_PixelFormat_ARGB32, 4,
               GL_UNSIGNED_BYTE);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      const uint8_t* p = output.pixel(x, y);
      const bool painted = x == 2 && y >= 1;
      EXPECT_EQ(p[0], painted ? 255 : 0) << x << "," << y;
      EXPECT_NEAR(p[1], painted ? 51 : 0, 1) << x << "," << y;
    }
    for (int b = 20; b < 24; ++b) EXPECT_EQ(output.bytes[y * 24 + b], 0xAB) << "padding";
  }
  // A part reaching past the output is cut at its edge; one wholly outside writes nothing of it.
  copyToOutput({0, 0, 4, 3}, 3, -1, &output.def, host.inData(), PF_PixelFormat_ARGB32, 4,
               GL_UNSIGNED_BYTE);
  EXPECT_EQ(output.pixel(3, 0)[0], 255) << "the frame's column 0, row 1";
  EXPECT_EQ(output.pixel(4, 1)[0], 255);
  EXPECT_EQ(output.pixel(2, 1)[0], 0);
  copyToOutput({0, 0, 4, 3}, 9, 9, &output.def, host.inData(), PF_PixelFormat_ARGB32, 4,
               GL_UNSIGNED_BYTE);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(output.pixel(x, y)[0], 0);
  }
  EXPECT_EQ(host.liveHandles, 0);
  EXPECT_EQ(host.outstandingSuites, 0);
}

TEST_F(PixelTransferGLTest, MissingHandleSuiteAndNullHandleThrowTheirCodes) {
  const float left[4] = {1, 1, 1, 1};
  PaddedWorld output(2, 2, 8);
  struct Case {
    bool refuse, nullHandle;
    int code;
  };
  for (Case c : {Case{true, false, 13}, Case{false, true, 4}}) {
    renderHalves(2, 2, left);
    host.refuseHandleSuite = c.refuse;
    host.nullHandles = c.nullHandle;
    try {
      copyToOutput({0, 0, 2, 2}, 0, 0, &output.def, host.inData(), PF_PixelFormat_ARGB32, 4,
                   GL_UNSIGNED_BYTE);
      ADD_FAILURE() << "no throw";
    } catch (int code) {
      EXPECT_EQ(code, c.code);
    }
    EXPECT_EQ(host.outstandingSuites, 0);
    EXPECT_EQ(host.liveHandles, 0);
  }
}

// 16-bit channels run to 32768 and float ones may hold anything: both arrive as 0 to 1, float
// colour above 1 kept, whatever no pass can take made safe, and rows read at their own offsets.
TEST_F(PixelTransferGLTest, DeepRowsUploadOverTheirFullIntensity) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    PF_PixelFormat format;
    int rowbytes;
    float channels[4];  // alpha, red, green, blue as the host holds them
    float texel[4];     // what the texture holds, in the same order
    int64_t bytesPerPixel;
    GLenum pixelType;
    float multiplier;
  };
  const Case cases[] = {
      {PF_PixelFormat_ARGB64,
       3 * 8 + 6,
       {32768, 16384, 1, 40000},
       {1, 0.5f, 1 / 32768.0f, 1},
       8,
       GL_UNSIGNED_SHORT,
       65535.0f / 32768},
      {PF_PixelFormat_ARGB128, 3 * 16 + 4, {3, 2.5f, kNaN, -1}, {1, 2.5f, 0, 0}, 16, GL_FLOAT, 1},
      {PF_PixelFormat_ARGB128,
       3 * 16,
       {0.5f, 0.25f, std::numeric_limits<float>::infinity(), 1},
       {0.5f, 0.25f, 0, 1},
       16,
       GL_FLOAT,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    PaddedWorld world(3, 2, c.rowbytes);
    // Pixel (0, 0) holds the case; every other one is opaque with red marking its place, so that
    // a skewed row shows.
    const float full = c.format == PF_PixelFormat_ARGB64 ? 32768.0f : 1.0f;
    const auto marker = [](int x, int y) { return static_cast<float>(1 + x + 3 * y) / 8; };
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        for (int ch = 0; ch < 4; ++ch) {
          const float v = x == 0 && y == 0 ? c.channels[ch]
                          : ch == 0        ? full
                          : ch == 1        ? marker(x, y) * full
                                           : 0.0f;
          if (c.format == PF_PixelFormat_ARGB64) {
            world.put<uint16_t>(x, y, ch, static_cast<uint16_t>(v));
          } else {
            world.put<float>(x, y, ch, v);
          }
        }
      }
    }
    int64_t bytesPerPixel = 0;
    GLenum pixelType = GL_NONE;
    float multiplier = 0;
    const GLuint texture = uploadWorld(static_cast<uint32_t>(c.format), &world.def, host.inData(),
                                       &bytesPerPixel, &pixelType, &multiplier);
    EXPECT_EQ(bytesPerPixel, c.bytesPerPixel);
    EXPECT_EQ(pixelType, c.pixelType);
    EXPECT_FLOAT_EQ(multiplier, c.multiplier);
    const auto texels = ostra::test::readTextureRgba(texture, 3, 2);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        const float expected[4] = {1, marker(x, y), 0, 0};
        for (int ch = 0; ch < 4; ++ch) {
          EXPECT_NEAR(texels[(y * 3 + x) * 4 + ch], x == 0 && y == 0 ? c.texel[ch] : expected[ch],
                      1e-6f)
              << x << "," << y << " channel " << ch;
        }
      }
    }
    glDeleteTextures(1, &texture);
  }
  EXPECT_EQ(host.outstandingSuites, 0);
}

// The frame converted at each depth lands in host rows at that depth: 16-bit full intensity
// is 32768, float keeps what is above 1; the padding stays untouched.
TEST_F(PixelTransferGLTest, DeepReadBackFillsEachRowAtItsDepth) {
  struct Case {
    PF_PixelFormat format;
    GLenum output;      // the output renderbuffer's format
    float painted[4];   // RGBA in the target
    float expected[4];  // alpha, red, green, blue in host units
  };
  const Case cases[] = {
      {PF_PixelFormat_ARGB64, GL_RGBA16, {0.5f, 0.25f, 1.0f, 1.0f}, {32768, 16384, 8192, 32768}},
      {PF_PixelFormat_ARGB128, GL_RGBA32F, {2.5f, 0.25f, 0.125f, 1.0f}, {1, 2.5f, 0.25f, 0.125f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const Kestrix::Bevel::WorldFormat& format = *findWorldFormat(static_cast<uint32_t>(c.format));
    ASSERT_EQ(format.outputFormat, c.output);
    frame().resize(4, 3, true, format);
    frame().beginFrame(false, false);
    glClearColor(c.painted[0], c.painted[1], c.painted[2], c.painted[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    frame().convertToOutput(format.multiplier);
    const int pixelBytes = static_cast<int>(format.bytesPerPixel);
    PaddedWorld output(4, 3, 4 * pixelBytes + 8);
    copyToOutput({0, 0, 4, 3}, 0, 0, &output.def, host.inData(), static_cast<uint32_t>(c.format),
                 format.bytesPerPixel, format.pixelType);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) {
        for (int ch = 0; ch < 4; ++ch) {
          const float value = c.format == PF_PixelFormat_ARGB64 ? output.get<uint16_t>(x, y, ch)
                                                                : output.get<float>(x, y, ch);
          EXPECT_NEAR(value, c.expected[ch], c.format == PF_PixelFormat_ARGB64 ? 1 : 1e-6f)
              << x << "," << y << " channel " << ch;
        }
      }
      for (int b = 4 * pixelBytes; b < 4 * pixelBytes + 8; ++b) {
        EXPECT_EQ(output.bytes[static_cast<size_t>(y * output.def.rowbytes + b)], 0xAB)
            << "padding";
      }
    }
  }
  EXPECT_EQ(host.liveHandles, 0);
  EXPECT_EQ(host.outstandingSuites, 0);
}

// Transfer values of one format with the code of another would size the buffer for other
// pixels than are read and copied.
TEST_F(PixelTransferGLTest, ReadBackRefusesTransferValuesOfAnotherFormat) {
  frame().resize(2, 2, true);
  frame().beginFrame(false, false);
  frame().convertToOutput(1.0f);
  PaddedWorld output(2, 2, 2 * 16);
  EXPECT_THROW(copyToOutput({0, 0, 2, 2}, 0, 0, &output.def, host.inData(), PF_PixelFormat_ARGB128,
                            4, GL_UNSIGNED_BYTE),
               int);
  EXPECT_THROW(copyToOutput({0, 0, 2, 2}, 0, 0, &output.def, host.inData(), PF_PixelFormat_ARGB64,
                            8, GL_UNSIGNED_BYTE),
               int);
  EXPECT_EQ(host.liveHandles, 0);
  EXPECT_EQ(host.outstandingSuites, 0);
  EXPECT_EQ(output.bytes, std::basic_string<uint8_t>(output.bytes.size(), 0xAB)) << "untouched";
}

TEST_F(PixelTransferGLTest, UnknownFormatsAndUnreadableWorldsAreRefusedWithoutALeak) {
  PaddedWorld world(4, 2, 16);
  int64_t bpp = 0;
  GLenum type = GL_NONE;
  float multiplier = 0;
  EXPECT_THROW(uploadWorld(0x12345678, &world.def, host.inData(), &bpp, &type, &multiplier), int);
  world.def.rowbytes = 10;  // narrower than a row: reading in place would overlap rows
  EXPECT_THROW(
      uploadWorld(PF_PixelFormat_ARGB32, &world.def, host.inData(), &bpp, &type, &multiplier), int);
  world.def.rowbytes = 16;
  world.def.data = nullptr;
  EXPECT_THROW(
      uploadWorld(PF_PixelFormat_ARGB32, &world.def, host.inData(), &bpp, &type, &multiplier), int);
  EXPECT_EQ(tracker().liveTextures(), 0u);
}
