// The three depths of host world the effect renders, and what each takes on the way through
// the GPU: bytes a pixel, how its channels read and write, and the render targets that keep
// its precision.
#pragma once

#include <glbinding/gl33core/gl.h>
#include <cstdint>

#include "AE_Effect.h"
#include "AE_EffectPixelFormat.h"

namespace Kestrix::Bevel {

struct WorldFormat {
  PF_PixelFormat code;  // the host's format code
  int64_t bytesPerPixel;
  gl::GLenum pixelType;     // of the read-back
  float multiplier;         // the final conversion's multiplier16bit
  float channelMax;         // a channel's value at full intensity in host memory
  gl::GLenum targetFormat;  // of the render targets and their resolve, premultiplied colour
  gl::GLenum outputFormat;  // of the output renderbuffer the read-back reads
  bool keepsHighlights;     // float worlds keep colour above 1; the others clamp to 1

  // The levels the host's channels hold (255, 32768), to which the surface rounds colour and
  // coverage; 0 in float, which is not rounded.
  float levels() const { return keepsHighlights ? 0.0f : channelMax; }
  // The alpha below which the final conversion makes a pixel transparent: what the output
  // rounds to 0 (half a level), or none but 0 itself in float.
  float transparentBelow() const { return keepsHighlights ? 0.0f : 0.5f / channelMax; }
};

// The description of a format code; null for one the transfer does not know.
const WorldFormat* findWorldFormat(uint32_t code);
// The 8-bit format, PF_PixelFormat_ARGB32.
const WorldFormat& eightBitWorld();

// A row's pixels fit in its rowbytes, measured without overflow.
bool rowsHoldPixels(const PF_LayerDef* world, const WorldFormat& format);
// The rows can be read in place: they hold their pixels, and 8-bit rows, read through the
// unpack row length, hold whole pixels (anything else would read outside the host's buffer).
bool readableWorld(const PF_LayerDef* world, const WorldFormat& format);

// The format of a world as a Render without smart render receives it: 16 bits a channel when
// the host marks it deep, 8 otherwise (float worlds come only through smart render).
PF_PixelFormat renderWorldFormat(const PF_LayerDef& world);

}  // namespace Kestrix::Bevel
