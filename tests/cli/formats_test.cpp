// The image formats a pipeline hands over, read and written as quellon does: each input format
// renders the image its PNG twin renders, a 16-bit TIFF and a DPX sequence end to end, and the
// depth written follows the output's extension unless --depth says otherwise. The files are made
// and read back here with OpenImageIO's own calls, not through quellon's.
#include <OpenImageIO/imageio.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"
#include "png_io.h"
#include "test_images.h"

namespace {

using OIIO::TypeDesc;

class FormatsTest : public ostra::test::CliTest {
 protected:
  // `image` (straight RGBA) in the file's format at `type`; `channels` 3 drops alpha.
  void write(const std::string& name, const ostra::cli::RgbaImage& image, TypeDesc type,
             int channels = 4) {
    std::vector<float> pixels;
    const bool exr = name.size() > 4 && name.substr(name.size() - 4) == ".exr";
    for (std::size_t p = 0; p < image.rgba.size(); p += 4) {
      const float alpha = image.rgba[p + 3] / 255.0f;
      for (int c = 0; c < channels; ++c) {
        const float value = image.rgba[p + static_cast<std::size_t>(c)] / 255.0f;
        // OpenEXR holds colour times alpha.
        pixels.push_back(exr && c < 3 && channels == 4 ? value * alpha : value);
      }
    }
    OIIO::ImageSpec header(image.width, image.height, channels, type);
    if (!exr) header.attribute("oiio:UnassociatedAlpha", 1);
    auto out = OIIO::ImageOutput::create(path(name));
    ASSERT_TRUE(out) << OIIO::geterror();
    ASSERT_TRUE(out->open(path(name), header)) << out->geterror();
    ASSERT_TRUE(out->write_image(TypeDesc::FLOAT, pixels.data())) << out->geterror();
    ASSERT_TRUE(out->close()) << out->geterror();
  }

  // The file's header and its pixels as the library reads them, unconverted.
  struct Read {
    OIIO::ImageSpec header;
    std::vector<float> pixels;
  };
  Read read(const std::string& name) {
    Read result;
    auto in = OIIO::ImageInput::open(path(name));
    EXPECT_TRUE(in) << name << ": " << OIIO::geterror();
    if (!in) return result;
    result.header = in->spec();
    result.pixels.resize(result.header.image_pixels() *
                         static_cast<std::size_t>(result.header.nchannels));
    EXPECT_TRUE(
        in->read_image(0, 0, 0, result.header.nchannels, TypeDesc::FLOAT, result.pixels.data()))
        << in->geterror();
    return result;
  }

  void render(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"render"};
    all.insert(all.end(), args.begin(), args.end());
    all.push_back("--quiet");
    const ostra::test::QuellonRun run = quellon(all);
    ASSERT_EQ(run.status, 0) << run.err;
  }
};

TEST_F(FormatsTest, EachInputFormatRendersWhatItsPngTwinRenders) {
  const ostra::cli::RgbaImage disc = ostra::test::disc(64, 22);
  ostra::cli::writePng(path("twin.png"), disc);
  render({"twin.png", "-o", "twin_out.png"});
  const std::vector<uint8_t> expected = ostra::cli::readPng(path("twin_out.png")).rgba;
  const struct {
    const char* name;
    TypeDesc type;
  } lossless[] = {{"in.tif", TypeDesc::UINT8},
                  {"in16.tif", TypeDesc::UINT16},
                  {"in.tga", TypeDesc::UINT8},
                  {"in.dpx", TypeDesc::UINT16},
                  {"in.exr", TypeDesc::HALF}};
  for (const auto& format : lossless) {
    write(format.name, disc, format.type);
    render({format.name, "-o", "out.png"});
    EXPECT_EQ(ostra::cli::readPng(path("out.png")).rgba, expected) << format.name;
  }
  // JPEG has no alpha: it renders, one flat shape, and says so.
  write("in.jpg", disc, TypeDesc::UINT8, 3);
  const ostra::test::QuellonRun jpeg = quellon({"render", "in.jpg", "-o", "jpg.png", "--quiet"});
  EXPECT_EQ(jpeg.status, 0) << jpeg.err;
  EXPECT_NE(jpeg.err.find("in.jpg has no alpha channel"), std::string::npos) << jpeg.err;
}

TEST_F(FormatsTest, ASixteenBitTiffRendersAtSixteenBitsIntoASixteenBitTiff) {
  // A disc whose colour lies between two 8-bit levels: only 16 bits keep it.
  ostra::cli::Rgba16Image deep{64, 64, {}};
  const ostra::cli::RgbaImage disc = ostra::test::disc(64, 24);
  for (std::size_t p = 0; p < disc.rgba.size(); p += 4) {
    deep.rgba.insert(deep.rgba.end(),
                     {40000, 20001, 10003, static_cast<uint16_t>(disc.rgba[p + 3] * 257)});
  }
  ostra::cli::writePng(path("in16.png"), deep);
  {
    OIIO::ImageSpec header(64, 64, 4, TypeDesc::UINT16);
    header.attribute("oiio:UnassociatedAlpha", 1);
    auto out = OIIO::ImageOutput::create(path("in16.tif"));
    ASSERT_TRUE(out && out->open(path("in16.tif"), header) &&
                out->write_image(TypeDesc::UINT16, deep.rgba.data()) && out->close());
  }
  render(
      {"in16.tif", "-o", "out.tif", "--set", "Map Type=Custom Layer", "--map-layer", "in16.tif"});
  render({"in16.png", "-o", "out16.png", "--depth", "16", "--set", "Map Type=Custom Layer",
          "--map-layer", "in16.tif"});
  const Read tiff = read("out.tif");
  EXPECT_EQ(tiff.header.format, TypeDesc::UINT16) << "a .tif output is 16 bits by default";
  EXPECT_EQ(tiff.pixels, read("out16.png").pixels) << "the same render as from the 16-bit PNG";
}

TEST_F(FormatsTest, ADpxSequenceWithoutAlphaRendersFrameByFrameWithItsShapeFromLuminance) {
  // White discs on black, 10-bit RGB as a film scan comes: the shape is the luminance.
  const double radii[] = {12, 20, 28};
  for (int frame = 0; frame < 3; ++frame) {
    const ostra::cli::RgbaImage disc = ostra::test::disc(64, radii[frame], {255, 255, 255});
    ostra::cli::RgbaImage onBlack = disc;
    for (std::size_t p = 0; p < onBlack.rgba.size(); p += 4) {
      if (onBlack.rgba[p + 3] == 0) onBlack.rgba[p] = onBlack.rgba[p + 1] = onBlack.rgba[p + 2] = 0;
    }
    const std::string n = std::to_string(frame);
    {
      OIIO::ImageSpec header(64, 64, 3, TypeDesc::UINT16);
      header.attribute("oiio:BitsPerSample", 10);
      std::vector<float> rgb;
      for (std::size_t p = 0; p < onBlack.rgba.size(); p += 4) {
        for (int c = 0; c < 3; ++c) rgb.push_back(onBlack.rgba[p + c] / 255.0f);
      }
      const std::string name = path("scan_000" + n + ".dpx");
      auto out = OIIO::ImageOutput::create(name);
      ASSERT_TRUE(out && out->open(name, header) && out->write_image(TypeDesc::FLOAT, rgb.data()) &&
                  out->close());
    }
    // The same shape given by its alpha.
    ostra::cli::writePng(path("twin_" + n + ".png"), disc);
  }
  ASSERT_EQ(read("scan_0001.dpx").header.get_int_attribute("oiio:BitsPerSample"), 10);
  const ostra::test::QuellonRun run =
      quellon({"render", "scan_####.dpx", "-o", "out_####.png", "--frames", "0..2", "--alpha-from",
               "luminance", "--quiet"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ostra::test::linesStartingWith(run.err, "quellon render: warning:").size(), 0u)
      << "no warning once the shape comes from the picture: " << run.err;
  for (int frame = 0; frame < 3; ++frame) {
    const std::string n = std::to_string(frame);
    render({"twin_" + n + ".png", "-o", "twin_out.png"});
    EXPECT_EQ(ostra::cli::readPng(path("out_000" + n + ".png")).rgba,
              ostra::cli::readPng(path("twin_out.png")).rgba)
        << "frame " << frame;
  }
}

TEST_F(FormatsTest, TheDepthWrittenFollowsTheExtensionUnlessDepthSaysOtherwise) {
  ostra::cli::writePng(path("in.png"), ostra::test::disc(64, 24));
  const struct {
    const char* output;
    std::vector<std::string> more;
    TypeDesc expected;
  } cases[] = {
      {"a.png", {}, TypeDesc::UINT8},  {"b.png", {"--depth", "16"}, TypeDesc::UINT16},
      {"c.tif", {}, TypeDesc::UINT16}, {"d.tiff", {"--depth", "8"}, TypeDesc::UINT8},
      {"e.exr", {}, TypeDesc::FLOAT},  {"f.exr", {"--depth", "8"}, TypeDesc::FLOAT},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"in.png", "-o", c.output};
    args.insert(args.end(), c.more.begin(), c.more.end());
    render(args);
    EXPECT_EQ(read(c.output).header.format, c.expected) << c.output;
  }
  // compare reads them all: the 8-bit TIFF and PNG of one render are the same picture.
  render({"in.png", "-o", "g.tif", "--depth", "8"});
  const ostra::test::QuellonRun compared = quellon({"compare", "a.png", "g.tif"});
  EXPECT_EQ(compared.status, 0) << compared.out << compared.err;
  EXPECT_NE(compared.out.find("max channel difference 0 "), std::string::npos) << compared.out;
}

}  // namespace
