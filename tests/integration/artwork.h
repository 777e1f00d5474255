// The images the render tests share. The golden renders' input, a badge with a hole beside a
// word on transparency (256 × 128), at 1/N of its size: a shape with outer and inner edges for
// the tests that render one, the same on every build.
#pragma once

#include <string>

#include "frame_renderer.h"
#include "png_io.h"

namespace ostra::test {

inline cli::RgbaImage artwork(int denominator) {
  return cli::downsampled(cli::readPng(std::string(OSTRA_GOLDEN_DIR) + "/input.png"), denominator);
}

// A 64 × 64 Map Layer: red and green ramps, a blue checkerboard.
inline cli::RgbaImage mapLayerImage() {
  cli::RgbaImage image{64, 64, {}};
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4),
                                           static_cast<uint8_t>(((x / 8 + y / 8) % 2) * 200), 255});
    }
  }
  return image;
}

// An opaque white disc of radius r centred on a size × size transparent layer.
inline cli::RgbaImage disc(int size, double r) {
  cli::RgbaImage image{size, size, {}};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
      const uint8_t a = dx * dx + dy * dy <= r * r ? 255 : 0;
      image.rgba.insert(image.rgba.end(), {255, 255, 255, a});
    }
  }
  return image;
}

}  // namespace ostra::test
