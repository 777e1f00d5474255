#include "render_depth.h"

#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "exit_status.h"
#include "image_depth.h"
#include "png_io.h"
#if OSTRA_QUELLON_EXR
#include "exr_io.h"
#endif

namespace ostra::cli {
namespace {

bool hasExtension(const std::string& path, const char* wanted) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == wanted;
}

bool namesExr(const std::string& path) { return hasExtension(path, ".exr"); }

[[noreturn]] void noExr() {
  throw Refusal("OpenEXR files need the Linux build: the Windows build has no OpenEXR");
}

#if OSTRA_QUELLON_EXR
constexpr bool kHaveExr = true;
FloatImage readExrFile(const std::string& path) { return readExr(path); }
ImageSize exrSize(const std::string& path) { return readExrSize(path); }
void writeExrFile(const std::string& path, const FloatImage& image) { writeExr(path, image); }
#else
constexpr bool kHaveExr = false;
FloatImage readExrFile(const std::string&) { noExr(); }
ImageSize exrSize(const std::string&) { noExr(); }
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
      throw Refusal("--depth is 8, 16 or 32, not " + std::to_string(depth));
  }
}

void checkOutputForDepth(int depth, const std::string& path) {
  pixelFormatForDepth(depth);
  if (depth == 32 && !namesExr(path)) {
    throw Refusal("-o " + path + ": --depth 32 writes OpenEXR, so the output must be a .exr file");
  }
  if (depth != 32 && !hasExtension(path, ".png")) {
    throw Refusal("-o " + path +
                  ": the output must be a .png file (quellon writes PNG at --depth " +
                  std::to_string(depth) + ", OpenEXR at --depth 32)");
  }
  if (depth == 32 && !kHaveExr) noExr();
}

ImageSize readImageSize(const std::string& path) {
  if (namesExr(path)) return exrSize(path);
  const PngSize size = readPngSize(path);
  return {size.width, size.height};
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
