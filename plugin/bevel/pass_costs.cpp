#include "plugin/bevel/pass_costs.h"

#include <algorithm>
#include <cmath>

namespace Kestrix::Bevel {

double mapColourOperations(int32_t mapType, double mapSize) {
  const double size = std::clamp(std::isfinite(mapSize) ? mapSize : 1.0, 0.1, 10.0);
  // A round bends both coordinates by a cosine each: two cosines and six multiply-adds.
  constexpr double kRound = 14;
  constexpr double kFinish = 20;  // the three sines and the mix that end a field
  switch (mapType) {
    case 1:
      return 12;  // Custom Layer: one mirrored fetch
    case 2:
    case 3: {
      double rounds = 0;
      for (double i = 1.0; i < 44.4 - size * 4.0; i *= 1.1) ++rounds;
      return rounds * kRound + kFinish;
    }
    case 4:
      return std::max(0.0, 43.0 - std::floor(size * 4.0)) * kRound + kFinish;
    default:
      return 0;
  }
}

double sideSamplesPerPixel(int32_t width, int32_t height, const double* center, double extrude) {
  // The shader's loop: a sample every 1/31.6 px up to 256 along a ray of len = r * |extrude| / 200.
  constexpr int kGrid = 64;
  constexpr double kMaxSamples = 256;
  const double strength = std::abs(extrude) / 200.0;
  double sum = 0;
  for (int j = 0; j < kGrid; ++j) {
    for (int i = 0; i < kGrid; ++i) {
      const double x = (i + 0.5) * width / kGrid - center[0];
      const double y = (j + 0.5) * height / kGrid - center[1];
      const double len = std::hypot(x, y) * strength;
      if (!(len >= 1.0)) continue;
      const double step = std::min(std::max(1.0 / std::pow(10.0, 1.5), len / kMaxSamples), len);
      sum += std::min(kMaxSamples, std::floor((len - 1.0) / step) + 1.0);
    }
  }
  return sum / (kGrid * kGrid);
}

double blurFetches(int32_t sampleRadius) {
  return std::floor(std::max(sampleRadius, 0) / 2.0) * 2 + 1;
}

}  // namespace Kestrix::Bevel
