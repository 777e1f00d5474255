// Moves pixels between the host's worlds (8 and 16 bits a channel, or float) and the GPU.
#pragma once

#include <glbinding/gl33core/gl.h>
#include <cstdint>
#include <vector>

#include "AE_Effect.h"
#include "AE_EffectPixelFormat.h"
#include "plugin/gpu/pixel_rect.h"

namespace Kestrix::Bevel {

// The format codes are the host's: PF_PixelFormat_ARGB32 (bytes "argb", 8 bits a channel),
// ARGB64 (16 bits, channels 0 to 32768) and ARGB128 (float). Uploads `world` into a new texture
// (uploadFormat filtered by the driver), the host's channels in memory order (r = alpha, g = red, b
// = green, a = blue), each 0 to 1 (float colour may go above 1). Sets the transfer values
// copyToOutput and the final conversion take for that format. The caller owns the texture. Throws
// an integer code. With `into` non-zero the world goes into that texture instead, which must be of
// the size uploaded and the format's uploadFormat; it stays the caller's and is returned. Given
// `part` (the world's own pixels, inside it), only those pixels go, the part's first at the
// texture's texel (`atX`, `atY`).
gl::GLuint uploadWorld(uint32_t formatCode, PF_LayerDef* world, PF_InData* in_data,
                       int64_t* bytesPerPixel, gl::GLenum* pixelType, float* multiplier,
                       gl::GLuint into = 0, const PixelRect* part = nullptr, int32_t atX = 0,
                       int32_t atY = 0);

// The internal format a world of `formatCode` is uploaded as (an unknown one throws). The
// textures uploadWorld makes are sampled through the driver's linear filter; `filteredByDriver`
// false: every pass reads the texture texel by texel, filtering between texels itself.
gl::GLenum uploadFormat(uint32_t formatCode, bool filteredByDriver);

// Reads the pixels `from` of the frame's converted output back into `outputWorld`, of the format
// uploadWorld was given, with the bytes per pixel and pixel type it returned (others are
// refused): the first at column `atX`, row `atY` of the world. What falls outside the world is
// not written; with `clearRest`, every other pixel of the world is made transparent (zero),
// without, left as it is (another part of the frame writes it). Given `only`, the rectangles of
// the frame that hold anything, only those are read back and the rest of `from` is written
// transparent on the CPU. Call right after
// convertToOutput, with the output framebuffer still bound.
void copyToOutput(const PixelRect& from, int32_t atX, int32_t atY, PF_LayerDef* outputWorld,
                  PF_InData* in_data, uint32_t formatCode, int64_t bytesPerPixel,
                  gl::GLenum pixelType, bool clearRest = true,
                  const std::vector<PixelRect>* only = nullptr);

}  // namespace Kestrix::Bevel
