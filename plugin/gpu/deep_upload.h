// Uploads the rows of a 16-bit or float world into the bound texture as floats of 0 to 1 a
// channel (float colour may go above 1). OpenGL cannot read them in place: 16-bit channels run
// to 32768, not to the 65535 its normalised shorts mean, and a float world may hold values no
// pass can take (NaN, infinities, negatives).
#pragma once

#include <cstdint>
#include <memory>

#include "AE_Effect.h"
#include "plugin/gpu/world_format.h"

namespace Kestrix::Bevel {

// Rows a staging strip holds: the staging memory stays small whatever the layer's height.
inline constexpr int32_t kDeepStripRows = 64;

// A staging buffer of kDeepStripRows rows (or fewer, for a lower world) of `width` pixels.
// Allocated before any GL object is made, so that running out of memory leaks nothing.
std::unique_ptr<float[]> deepStaging(const PF_LayerDef& world);

// Converts and uploads every row of `world`, whose first row starts at `base`, into level 0 of
// the texture bound to GL_TEXTURE_2D, which must be at least the world's size.
void uploadDeepRows(const PF_LayerDef& world, const uint8_t* base, const WorldFormat& format,
                    float* staging, int32_t atX = 0, int32_t atY = 0);

}  // namespace Kestrix::Bevel
