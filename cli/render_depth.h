// The depth a render runs at (--depth 8, 16 or 32, by default the output's: 8 for PNG, 16 for
// TIFF, 32 for OpenEXR) and the files it reads and writes for it.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "AE_EffectPixelFormat.h"
#include "frame_renderer.h"
#include "image.h"
#include "image_files.h"

namespace ostra::cli {

// The host's pixel format of a depth; Refusal for any but 8, 16 and 32.
PF_PixelFormat pixelFormatForDepth(int depth);

// The depth asked for, or the one the output's extension implies. Refuses (Refusal) an output
// the build does not write, and a depth its format does not hold: float (32) goes to OpenEXR
// only; OpenEXR takes any depth's render as floats.
int renderDepth(const std::string& output, std::optional<int> asked);

// An input as the render at its depth takes it: 8-bit renders read 8 bits a channel from integer
// files; deeper renders, and any file of float channels, read floats.
using RenderInput = std::variant<RgbaImage, FloatImage>;
RenderInput readRenderInput(const std::string& path, int depth, ImageFileInfo* info,
                            std::vector<std::string>* notices);

// Renders `input` at `depth` and writes the result to `path`, in the format its name asks for.
void renderToFile(FrameRenderer& renderer, const RenderInput& input, int depth,
                  const std::string& path, double seconds, double framesPerSecond);

}  // namespace ostra::cli
