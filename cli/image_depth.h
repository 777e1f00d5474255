// An image's channels at another depth, and images into and out of the host's worlds of every
// depth: 8 bits (0 to 255), 16 bits (0 to 32768, the host's full intensity) and float.
#pragma once

#include "AE_EffectPixelFormat.h"
#include "hostsim/world.h"
#include "image.h"

namespace ostra::cli {

// Channels over their full intensity: 0 to 1.
FloatImage toFloat(const RgbaImage& image);
FloatImage toFloat(const Rgba16Image& image);
// Channels clamped to 0..1 and rounded to the nearest level.
RgbaImage to8Bit(const FloatImage& image);
Rgba16Image to16Bit(const FloatImage& image);

// A world of `format` (PF_PixelFormat_ARGB32, ARGB64 or ARGB128) holding `image`, its channels
// clamped and rounded at 8 and 16 bits, as they are in float.
hostsim::World toWorld(const FloatImage& image, PF_PixelFormat format);
// Any world's pixels, each channel over its full intensity (a float world's as they are).
FloatImage floatFromWorld(const hostsim::World& world);

}  // namespace ostra::cli
