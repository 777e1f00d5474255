// OpenEXR files as quellon writes and reads them: values above 1 kept in float, alpha
// premultiplied as OpenEXR means it, straight again when read back.
#include <gtest/gtest.h>

#include <OpenEXR/ImfRgbaFile.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "exit_status.h"
#include "exr_io.h"

namespace {

using ostra::cli::FloatImage;

TEST(ImageFiles, ExrKeepsValuesAboveOneWithPremultipliedAlpha) {
  const FloatImage image{2, 1, {2.5f, 0.5f, 0.25f, 0.5f, 0.75f, 0.0f, 18.0f, 1.0f}};
  const std::string path =
      (std::filesystem::temp_directory_path() / "quellon_exr_files.exr").string();
  ostra::cli::writeExr(path, image);
  EXPECT_EQ(ostra::cli::readExr(path).rgba, image.rgba);
  // OpenEXR's own reading sees colour times alpha, as the format means it.
  Imf::RgbaInputFile file(path.c_str());
  std::vector<Imf::Rgba> pixels(2);
  file.setFrameBuffer(pixels.data(), 1, 2);
  file.readPixels(0, 0);
  EXPECT_EQ(float(pixels[0].r), 1.25f);
  EXPECT_EQ(float(pixels[0].a), 0.5f);
  EXPECT_EQ(float(pixels[1].b), 18.0f);
  std::filesystem::remove(path);
  EXPECT_THROW(ostra::cli::readExr(path), ostra::cli::Refusal) << "a missing input is refused";
}

}  // namespace
