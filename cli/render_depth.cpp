#include "render_depth.h"

#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "image_depth.h"
#include "png_io.h"
#if OSTRA_QUELLON_EXR
#include "exr_io.h"
#endif

namespace ostra::cli {
namespace {

bool namesExr(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".exr";
}

[[noreturn]] void noExr() {
  throw std::invalid_argument(
      "OpenEXR files need the Linux build: the Windows build has no OpenEXR");
}

#if OSTRA_QUELLON_EXR
constexpr bool kHaveExr = true;
FloatImage readExrFile(const std::string& path) { return readExr(path); }
void writeExrFile(const std::string& path, const FloatImage& image) { writeExr(path, image); }
#else
constexpr bool kHaveExr = false;
FloatImage readExrFile(const std::string&) { noExr(); }
void writeExrFile(const std::string&, const FloatImage&) { noExr(); }
#endif

}  // namespace

PF_PixelFormat pixelFormatForDepth(int depth) {
  switch (depth) {
    case 8:
      return PF_PixelFormat_ARGB32;
    case 16:
      return PF_PixelFormat_ARGB64;
    case 32:
      return PF_PixelFormat_ARGB128;
    default:
      throw std::invalid_argument("--depth is 8, 16 or 32, not " + std::to_string(depth));
  }
}

void checkOutputForDepth(int depth, const std::string& path) {
  pixelFormatForDepth(depth);
  if (depth == 32 && !namesExr(path)) {
    throw std::invalid_argument("--depth 32 writes OpenEXR: name the output .exr, not " + path);
  }
  if (depth != 32 && namesExr(path)) {
    throw std::invalid_argument("--depth " + std::to_string(depth) +
                                " writes PNG; OpenEXR output is --depth 32");
  }
  if (depth == 32 && !kHaveExr) noExr();
}

RenderInput readRenderInput(const std::string& path, int depth, std::vector<std::string>* notices) {
  if (namesExr(path)) return readExrFile(path);
  if (depth == 8) return readPng(path, notices);
  return toFloat(readPng16(path, notices));
}

void renderToFile(FrameRenderer& renderer, const RenderInput& input, int depth,
                  const std::string& path, double seconds, double framesPerSecond) {
  const PF_PixelFormat format = pixelFormatForDepth(depth);
  if (const auto* eightBit = std::get_if<RgbaImage>(&input); eightBit && depth == 8) {
    writePng(path, renderer.render(*eightBit, seconds, framesPerSecond));
    return;
  }
  const FloatImage deep = std::holds_alternative<FloatImage>(input)
                              ? std::get<FloatImage>(input)
                              : toFloat(std::get<RgbaImage>(input));
  const FloatImage out = renderer.render(deep, format, seconds, framesPerSecond);
  if (depth == 32) {
    writeExrFile(path, out);
  } else if (depth == 16) {
    writePng(path, to16Bit(out));
  } else {
    writePng(path, to8Bit(out));
  }
}

}  // namespace ostra::cli
