/*
 * Turns an --alpha-from name into an AlphaSource and rewrites the alpha of an 8-bit or float RGBA
 * image from one colour channel, times the alpha each pixel had. One template, take, serves both
 * image types: shareOf brings any channel to 0 to 1, so the same formula holds for both, and the
 * result goes back in the channel's own scale.
 */
#include "alpha_source.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "exit_status.h"

namespace ostra::cli {
namespace {

// A channel's share of full intensity, 0 to 1.
double shareOf(uint8_t channel) { return channel / 255.0; }
// Float channels may hold NaN or values outside 0 to 1: NaN counts as none, the rest are clamped.
double shareOf(float channel) {
  return std::isnan(channel) ? 0.0 : std::clamp<double>(channel, 0, 1);
}

template <typename Channel>
void take(Image<Channel>& image, AlphaSource source) {
  // Alpha keeps the image as it is, so the loop is skipped.
  if (source == AlphaSource::Alpha) return;
  // rgba holds four channels per pixel, red to alpha, so p steps by 4.
  for (std::size_t p = 0; p < image.rgba.size(); p += 4) {
    Channel* pixel = &image.rgba[p];
    double shape = 0;
    switch (source) {
      case AlphaSource::Luminance:
        shape =
            0.2126 * shareOf(pixel[0]) + 0.7152 * shareOf(pixel[1]) + 0.0722 * shareOf(pixel[2]);
        break;
      case AlphaSource::Red:
        shape = shareOf(pixel[0]);
        break;
      case AlphaSource::Green:
        shape = shareOf(pixel[1]);
        break;
      case AlphaSource::Blue:
        shape = shareOf(pixel[2]);
        break;
      case AlphaSource::Alpha:
        break;
    }
    // min keeps the weighted luminance sum from going past 1 by rounding. Example: white at 8-bit
    // alpha 128 gives shape 1 and alpha 1 × 128/255.
    const double alpha = std::min(1.0, shape) * shareOf(pixel[3]);
    if constexpr (std::is_floating_point_v<Channel>) {
      pixel[3] = static_cast<Channel>(alpha);
    } else {
      // 8-bit alpha is rounded to the nearest step: red 51 (0.2) at alpha 255 gives 0.2 × 255 =
      // 51.
      pixel[3] = static_cast<Channel>(std::lround(alpha * 255.0));
    }
  }
}

}  // namespace

AlphaSource parseAlphaSource(const std::string& name) {
  if (name == "alpha") return AlphaSource::Alpha;
  if (name == "luminance") return AlphaSource::Luminance;
  if (name == "red") return AlphaSource::Red;
  if (name == "green") return AlphaSource::Green;
  if (name == "blue") return AlphaSource::Blue;
  throw Refusal("--alpha-from is alpha, luminance, red, green or blue, not \"" + name + "\"");
}

void takeAlphaFrom(RgbaImage& image, AlphaSource source) { take(image, source); }

void takeAlphaFrom(FloatImage& image, AlphaSource source) { take(image, source); }

}  // namespace ostra::cli
