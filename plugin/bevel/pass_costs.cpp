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

SideCost sideCost(const TileRegion& region, const MapCells& cells, int32_t cellSize,
                  const double* center, double extrude) {
  // The shader's loops: a sample every 1/31.6 px up to 256 along a ray of len = r * |extrude| /
  // 200, fetched only within a cell of the points of the walk that meet a marked cell.
  constexpr double kMaxSamples = 256;
  const double strength = std::abs(extrude) / 200.0;
  const auto marked = [&](double x, double y) {
    const auto cell = [&](double v, int32_t count) {
      return static_cast<size_t>(std::clamp(std::floor(v / cellSize), 0.0, count - 1.0));
    };
    return cells.bytes[cell(y, cells.rows) * static_cast<size_t>(cells.stride) +
                       cell(x, cells.columns)] != 0;
  };
  SideCost sum;
  double tiles = 0;
  for (int32_t r = 0; r < region.rows(); ++r) {
    for (int32_t c = 0; c < region.columns(); ++c) {
      if (!region.marked(c, r)) continue;
      ++tiles;
      const PixelRect t = region.tileRect(c, r);
      const double px = (t.x0 + t.x1) / 2 + 0.5, py = (t.y0 + t.y1) / 2 + 0.5;
      const double dx = px - center[0], dy = py - center[1];
      const double len = std::hypot(dx, dy) * strength;
      sum.fetches += 1;
      sum.operations += 20;
      if (!(len > 1.0) || !std::isfinite(len)) continue;
      const double step = std::min(std::max(1.0 / std::pow(10.0, 1.5), len / kMaxSamples), len);
      const double samples = std::min(kMaxSamples, std::floor((len - 1.0) / step) + 1.0);
      const double points = std::ceil((len - 1.0) / cellSize) + 1;
      double from = 1, to = len;
      if (points <= kSideMaxCells) {
        from = len + 1;
        to = 0;
        for (int32_t j = 0; j < points; ++j) {
          const double i = std::min(1.0 + j * cellSize, len);
          if (marked(px + i / len * dx * strength, py + i / len * dy * strength)) {
            from = std::min(from, i);
            to = i;
          }
        }
        sum.fetches += points;
        sum.operations += points * kSideOperationsPerCell;
        if (from > to) continue;
        from -= cellSize;
        to += cellSize;
      }
      const double fetched = std::max(0.0, std::min(to, len) - std::max(from, 1.0)) / step + 1.0;
      sum.fetches += std::min(fetched, samples);
      sum.operations += std::min(fetched, samples) * kSideOperationsPerSample +
                        samples * kSideOperationsPerWeight;
    }
  }
  if (tiles > 0) {
    sum.fetches /= tiles;
    sum.operations /= tiles;
  }
  return sum;
}

double blurRowFetches(int32_t sampleRadius) { return 2.0 * std::max(sampleRadius, 0) + 1; }

double blurColumnFetches(int32_t sampleRadius) { return 2.0 * std::max(sampleRadius, 0) + 2; }

}  // namespace Kestrix::Bevel
