// Where the layer's shape comes from (--alpha-from): its alpha, as the host reads a layer, or a
// channel of its colour, for artwork delivered without alpha (white on black, say).
#pragma once

#include <string>

#include "image.h"

namespace ostra::cli {

enum class AlphaSource { Alpha, Luminance, Red, Green, Blue };

// "alpha", "luminance", "red", "green", "blue"; throws Refusal for anything else.
AlphaSource parseAlphaSource(const std::string& name);

// Replaces each pixel's alpha by the chosen channel of its straight colour (luminance: Rec. 709
// weights), times the alpha it had, so that what the file makes transparent stays so. Colour is
// kept. Alpha leaves the image as it is.
void takeAlphaFrom(RgbaImage& image, AlphaSource source);
void takeAlphaFrom(FloatImage& image, AlphaSource source);

}  // namespace ostra::cli
