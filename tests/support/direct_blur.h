// The generated Gaussian blur computed directly on the CPU: 2n + 1 separate taps per pass,
// vertical then horizontal, with texels beyond the edge reading the edge texel.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "plugin/bevel/relief/blur_text.h"
#include "plugin/bevel/relief/gaussian_blur.h"

namespace ostra::test {

// `texels` holds `channels` floats a texel, row 0 first.
inline std::vector<float> directBlur(const std::vector<float>& texels, int width, int height,
                                     int channels, double sigma) {
  using Kestrix::Bevel::blurSampleRadius;
  using Kestrix::Bevel::blurWeights;
  const std::vector<float> w = blurWeights(sigma, blurSampleRadius(sigma));
  const int n = static_cast<int>(w.size()) - 1;
  const auto at = [&](int x, int y, int c) {
    return static_cast<size_t>((y * width + x) * channels + c);
  };
  auto pass = [&](const std::vector<float>& in, int dx, int dy) {
    std::vector<float> out(in.size());
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        for (int i = -n; i <= n; ++i) {
          const int sx = std::clamp(x + i * dx, 0, width - 1);
          const int sy = std::clamp(y + i * dy, 0, height - 1);
          for (int c = 0; c < channels; ++c) {
            out[at(x, y, c)] += w[static_cast<size_t>(std::abs(i))] * in[at(sx, sy, c)];
          }
        }
      }
    }
    return out;
  };
  return pass(pass(texels, 0, 1), 1, 0);
}

}  // namespace ostra::test
