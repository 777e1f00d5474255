#include "plugin/bevel/regions/frame_regions.h"

#include <algorithm>
#include <cmath>

namespace Kestrix::Bevel {
namespace {

// The layer's pixels that a map pixel between `m0` and `m1` (map pixels, continuous) can read
// through the linear filter, with a pixel of rounding to spare on either side.
struct Span {
  int64_t first;
  int64_t last;
};

Span layerPixels(double m0, double m1, double layerPerMap) {
  const auto at = [&](double m) {
    const double x = std::floor(m * layerPerMap - 0.5);
    // Far past any layer; flagsIn clips it.
    return static_cast<int64_t>(std::clamp(x, -1e15, 1e15));
  };
  return {at(m0) - 1, at(m1) + 2};
}

// An area of the map in map pixels, continuous.
struct Area {
  double x0;
  double y0;
  double x1;
  double y1;
};

// A tile's pixels and `margin` map pixels around.
Area around(const PixelRect& t, double margin) {
  return {t.x0 - margin, t.y0 - margin, t.x1 + margin, t.y1 + margin};
}

// Marks the tiles of a map whose pixels read, within reach(tile), layer pixels whose flags
// `wanted` accepts; every tile while the layer is unknown or the reach not finite.
template <typename Reach, typename Wanted>
TileRegion markTiles(const AlphaBlocks& layer, const int32_t (&mapSize)[2], int32_t scale,
                     Reach reach, Wanted wanted) {
  if (!layer.known()) return TileRegion(mapSize[0], mapSize[1], true);
  TileRegion region(mapSize[0], mapSize[1]);
  const double kx = scale;
  const double ky = scale;
  for (int32_t r = 0; r < region.rows(); ++r) {
    for (int32_t c = 0; c < region.columns(); ++c) {
      const Area a = reach(region.tileRect(c, r));
      if (!std::isfinite(a.x0 + a.y0 + a.x1 + a.y1)) {
        region.mark(c, r);
        continue;
      }
      const Span xs = layerPixels(a.x0, a.x1, kx);
      const Span ys = layerPixels(a.y0, a.y1, ky);
      if (wanted(layer.flagsIn(xs.first, ys.first, xs.last, ys.last))) region.mark(c, r);
    }
  }
  return region;
}

// Calls visit(column, row, mapColumn, mapRow) for every tile of `frame` and every tile of `map`
// it samples: a frame pixel reads the map around its centre with the linear filter, and the
// surface a pixel beyond it.
template <typename Visit>
void forEachTileRead(const TileRegion& frame, const TileRegion& map, int32_t scale, Visit visit) {
  if (map.columns() == 0 || map.rows() == 0) return;
  const double kx = 1.0 / scale;
  const double ky = 1.0 / scale;
  const auto tileOf = [](double m, int32_t count) {
    const double t = std::floor(m / TileRegion::kTileSize);
    return static_cast<int32_t>(std::clamp(t, 0.0, static_cast<double>(count - 1)));
  };
  for (int32_t r = 0; r < frame.rows(); ++r) {
    for (int32_t c = 0; c < frame.columns(); ++c) {
      const PixelRect t = frame.tileRect(c, r);
      const int32_t c0 = tileOf((t.x0 - 1) * kx - 2, map.columns());
      const int32_t c1 = tileOf((t.x1 + 1) * kx + 2, map.columns());
      const int32_t r0 = tileOf((t.y0 - 1) * ky - 2, map.rows());
      const int32_t r1 = tileOf((t.y1 + 1) * ky + 2, map.rows());
      for (int32_t mr = r0; mr <= r1; ++mr) {
        for (int32_t mc = c0; mc <= c1; ++mc) visit(c, r, mc, mr);
      }
    }
  }
}

}  // namespace

TileRegion edgeTiles(const AlphaBlocks& layer, const int32_t (&mapSize)[2], int32_t scale) {
  // The seed reads the 3 x 3 pixels around: one map pixel each way. A soft edge's contour may run
  // far from any transparent pixel, but never far from one below half opacity.
  return markTiles(
      layer, mapSize, scale, [](const PixelRect& t) { return around(t, 1.0); },
      [](uint8_t f) {
        const uint8_t both = AlphaBlocks::kClear | AlphaBlocks::kSolid;
        return (f & both) == both || (f & AlphaBlocks::kBelowHalf) != 0;
      });
}

TileRegion withinReach(const TileRegion& edges, double reach) {
  // A reach past the map's own extent takes in every tile, edges or not (and an endless one is
  // no number to grow by).
  if (!(reach < static_cast<double>(edges.width()) + edges.height())) {
    return TileRegion(edges.width(), edges.height(), true);
  }
  TileRegion region = edges;
  region.grow(reach);
  return region;
}

namespace {

// sideRegion's tiles with `spare` pixels around the rays' reach.
TileRegion raysMeetingTheLayer(const AlphaBlocks& layer, const int32_t (&mapSize)[2], int32_t scale,
                               const double (&center)[2], double extrude, double spare) {
  const double strength = sideRayStrength(extrude);
  return markTiles(
      layer, mapSize, scale,
      [&](const PixelRect& t) {
        // A ray leaves its pixel p away from the centre c, out to p + (p - c) * strength: every
        // ray of the tile lies between the tile and the tile scaled about c by 1 + strength.
        const auto scaled = [&](double p, double c) { return c + (p - c) * (1.0 + strength); };
        Area a{std::min<double>(t.x0, scaled(t.x0, center[0])),
               std::min<double>(t.y0, scaled(t.y0, center[1])),
               std::max<double>(t.x1, scaled(t.x1, center[0])),
               std::max<double>(t.y1, scaled(t.y1, center[1]))};
        return Area{a.x0 - spare, a.y0 - spare, a.x1 + spare, a.y1 + spare};
      },
      [](uint8_t f) { return (f & AlphaBlocks::kAny) != 0; });
}

}  // namespace

TileRegion sideRegion(const AlphaBlocks& layer, const int32_t (&mapSize)[2], int32_t scale,
                      const double (&center)[2], double extrude) {
  // The linear filter's pixel and the seed's 3 x 3 behind each height, and one to spare.
  return raysMeetingTheLayer(layer, mapSize, scale, center, extrude, 3.0);
}

TileRegion sideRegionInFrame(const AlphaBlocks& layer, const int32_t (&frameSize)[2], int32_t scale,
                             const double (&center)[2], double extrude, double margin) {
  // A ray keeps its shape at any scale, the centre scaled with it: traced in the frame's pixels.
  const double inFrame[2] = {center[0] * scale, center[1] * scale};
  // In map pixels: the frame reads side texels a pixel beyond its tile, whose rays reach
  // 1 + Extrude / 200 pixels further; the samples' filter and the seed's 3 x 3 a pixel each; one
  // to spare.
  const double spare = (4.0 + sideRayStrength(extrude)) * scale + margin;
  return raysMeetingTheLayer(layer, frameSize, 1, inFrame, extrude, spare);
}

namespace {

// A map's cells, each 255 where the layer's pixels that `pixels(first map pixel, last map pixel
// + 1, layer pixels a map pixel)` gives for the cell's columns and for its rows hold `flag`.
template <typename Pixels>
MapCells markCells(const AlphaBlocks& layer, const int32_t (&mapSize)[2], int32_t scale,
                   int32_t cellSize, Pixels pixels, uint8_t flag) {
  MapCells cells;
  cells.columns = (mapSize[0] + cellSize - 1) / cellSize;
  cells.rows = (mapSize[1] + cellSize - 1) / cellSize;
  cells.stride = (cells.columns + 3) / 4 * 4;
  cells.bytes.assign(static_cast<size_t>(cells.stride) * cells.rows, 0);
  const double kx = scale;
  const double ky = scale;
  for (int32_t r = 0; r < cells.rows; ++r) {
    const Span ys = pixels(static_cast<double>(r) * cellSize, (r + 1.0) * cellSize, ky);
    for (int32_t c = 0; c < cells.columns; ++c) {
      const Span xs = pixels(static_cast<double>(c) * cellSize, (c + 1.0) * cellSize, kx);
      const bool marked =
          !layer.known() || (layer.flagsIn(xs.first, ys.first, xs.last, ys.last) & flag) != 0;
      cells.bytes[static_cast<size_t>(r) * cells.stride + c] = marked ? 255 : 0;
    }
  }
  return cells;
}

}  // namespace

MapCells cellsWithAlpha(const AlphaBlocks& layer, const int32_t (&mapSize)[2], int32_t scale,
                        int32_t cellSize, double margin) {
  // A sample reads the map pixel it lies in and one beside it.
  const double reach = margin + 1.0;
  return markCells(
      layer, mapSize, scale, cellSize,
      [&](double m0, double m1, double layerPerMap) {
        return layerPixels(m0 - reach, m1 + reach, layerPerMap);
      },
      AlphaBlocks::kAny);
}

MapCells cellsReadWhereShown(const AlphaBlocks& layer, const int32_t (&mapSize)[2], int32_t scale,
                             int32_t cellSize) {
  return markCells(
      layer, mapSize, scale, cellSize,
      [](double m0, double m1, double layerPerMap) {
        // Frame pixel p samples the map at (p + 0.5 + d) / layerPerMap, d from -1 to 1, and the
        // filter takes map pixels floor(m - 0.5) and the next: map pixels m0 to m1 are read from
        // p = (m0 - 0.5) * layerPerMap - 1.5 to (m1 + 0.5) * layerPerMap + 0.5. Two pixels more
        // each way: the filtered coverage of a pixel beside a translucent one, and rounding.
        const auto at = [](double p) {
          return static_cast<int64_t>(std::clamp(std::floor(p), -1e15, 1e15));
        };
        return Span{at((m0 - 0.5) * layerPerMap - 3.5), at((m1 + 0.5) * layerPerMap + 2.5) + 1};
      },
      AlphaBlocks::kTranslucent);
}

TileRegion alphaRegion(const AlphaBlocks& layer, const int32_t (&mapSize)[2], int32_t scale,
                       double margin, uint8_t flag) {
  return markTiles(
      layer, mapSize, scale, [&](const PixelRect& t) { return around(t, margin); },
      [&](uint8_t f) { return (f & flag) != 0; });
}

TileRegion frameTilesReading(const TileRegion& map, const int32_t (&frameSize)[2], int32_t scale) {
  TileRegion frame(frameSize[0], frameSize[1]);
  if (map.empty()) return frame;
  forEachTileRead(frame, map, scale, [&](int32_t c, int32_t r, int32_t mc, int32_t mr) {
    if (map.marked(mc, mr)) frame.mark(c, r);
  });
  return frame;
}

TileRegion mapTilesReadBy(const TileRegion& frame, const int32_t (&mapSize)[2], int32_t scale) {
  TileRegion map(mapSize[0], mapSize[1]);
  forEachTileRead(frame, map, scale, [&](int32_t c, int32_t r, int32_t mc, int32_t mr) {
    if (frame.marked(c, r)) map.mark(mc, mr);
  });
  return map;
}

}  // namespace Kestrix::Bevel
