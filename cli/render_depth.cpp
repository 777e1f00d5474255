/*
 * Chooses a render's bit depth from --depth or the output's extension, reads the input at that
 * depth and writes the render in the output's format. renderDepth checks the output before
 * anything is rendered, so renderToFile can rely on a depth of 8, 16 or 32 and a format the build
 * writes. readRenderInput picks 8-bit or float images by the same depth, and renderToFile converts
 * between them as the depth and the output need.
 */
#include "render_depth.h"

#include <string>

#include "exit_status.h"
#include "image_depth.h"

namespace ostra::cli {

// Any depth other than 8, 16 or 32, such as 24, throws a Refusal that names it.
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

int renderDepth(const std::string& output, std::optional<int> asked) {
  const ImageFormat format = formatOfName(output);
  // OpenEXR gets its own refusal, so the user learns that the build, not the file name, is the
  // cause.
  if (format == ImageFormat::Exr && !writesFormat(format)) {
    throw Refusal("-o " + output + ": OpenEXR files need the Linux build; this build writes " +
                  formatsWritten());
  }
  if (!writesFormat(format)) {
    throw Refusal("-o " + output + ": quellon writes " + formatsWritten() +
                  "; name the output .png" +
                  (writesFormat(ImageFormat::Tiff) ? ", .tif or .exr" : ""));
  }
  // Without --depth, .exr gives 32, .tif gives 16 and any other writable name gives 8; for
  // example, out.png with no --depth yields 8.
  const int depth = asked                         ? *asked
                    : format == ImageFormat::Exr  ? 32
                    : format == ImageFormat::Tiff ? 16
                                                  : 8;
  // The result is discarded: this call only refuses an asked depth that has no pixel format.
  pixelFormatForDepth(depth);
  // A 16-bit render may still go to .exr, because EXR stores every depth's result as floats.
  if (depth == 32 && format != ImageFormat::Exr) {
    throw Refusal("-o " + output +
                  ": --depth 32 renders float, so the output must be a .exr file (OpenEXR)");
  }
  return depth;
}

RenderInput readRenderInput(const std::string& path, int depth, ImageFileInfo* info,
                            std::vector<std::string>* notices) {
  // Even at depth 8, a file whose header says its channels are floating is read as floats.
  if (depth == 8) {
    const ImageFileInfo header = readImageInfo(path);
    if (!header.floating) return readImage8(path, info, notices);
  }
  return readImageFloat(path, info, notices);
}

void renderToFile(FrameRenderer& renderer, const RenderInput& input, int depth,
                  const std::string& path, double seconds, double framesPerSecond) {
  const PF_PixelFormat format = pixelFormatForDepth(depth);
  const bool exr = formatOfName(path) == ImageFormat::Exr;
  // The 8-bit path needs both an 8-bit input and depth 8; an .exr output gets the 8-bit result
  // widened to float.
  if (const auto* eightBit = std::get_if<RgbaImage>(&input); eightBit && depth == 8) {
    const RgbaImage out = renderer.render(*eightBit, seconds, framesPerSecond);
    if (exr) {
      writeImage(path, toFloat(out));
    } else {
      writeImage(path, out);
    }
    return;
  }
  // Every other case renders float at the host's pixel format: an 8-bit input is widened first,
  // and the float result is narrowed to 16 or 8 bits unless it goes to EXR.
  const FloatImage deep = std::holds_alternative<FloatImage>(input)
                              ? std::get<FloatImage>(input)
                              : toFloat(std::get<RgbaImage>(input));
  const FloatImage out = renderer.render(deep, format, seconds, framesPerSecond);
  if (exr) {
    writeImage(path, out);
  } else if (depth == 16) {
    writeImage(path, to16Bit(out));
  } else {
    writeImage(path, to8Bit(out));
  }
}

}  // namespace ostra::cli
