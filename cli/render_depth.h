// The depth a render runs at (--depth 8, 16 or 32) and the files it reads and writes for it:
// PNG at 8 and 16 bits a channel, OpenEXR at 32 (float).
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "AE_EffectPixelFormat.h"
#include "frame_renderer.h"
#include "image.h"

namespace ostra::cli {

// The host's pixel format of a depth; Refusal for any but 8, 16 and 32.
PF_PixelFormat pixelFormatForDepth(int depth);

// Refuses (Refusal) an output whose kind is not the depth's: anything but a .png name at 8 and
// 16 bits, anything but .exr at 32, and any at 32 on a build without OpenEXR.
void checkOutputForDepth(int depth, const std::string& path);

// An input as the render at its depth takes it: 8-bit renders read PNG as before (16-bit files
// reduced, with a notice); deeper ones keep a PNG's 16 bits or an OpenEXR file's floats. A
// .exr input is read with OpenEXR at any depth.
using RenderInput = std::variant<RgbaImage, FloatImage>;

// The size an input's header states, PNG or OpenEXR, read without its pixels; Refusal when it
// cannot be read.
ImageSize readImageSize(const std::string& path);
RenderInput readRenderInput(const std::string& path, int depth, std::vector<std::string>* notices);

// Renders `input` at `depth` and writes the result to `path`.
void renderToFile(FrameRenderer& renderer, const RenderInput& input, int depth,
                  const std::string& path, double seconds, double framesPerSecond);

}  // namespace ostra::cli
