// Where a frame's passes must draw, from what the layer holds. Outside these regions a pass's
// result is known without it: far from every edge the heights are flat, where no ray meets the
// layer the side is empty, and where the layer has no alpha the surface is transparent.
#pragma once

#include <cstdint>
#include <vector>

#include "plugin/bevel/regions/tile_region.h"
#include "plugin/gpu/alpha_blocks.h"

namespace Kestrix::Bevel {

// A map of `mapSize` over the layer at `scale` (Quality's): map pixel m spans the layer's pixels
// m * scale to (m + 1) * scale, from the layer's first pixel.

// Tiles of a map of `mapSize` holding a pixel whose seed samples meet both a transparent pixel of
// the layer and one that is not, or one below half opacity (beside a soft edge's contour). Every
// tile while the layer's alpha is unknown.
TileRegion edgeTiles(const AlphaBlocks& layer, const int32_t (&mapSize)[2], int32_t scale);
// The tiles within `reach` map pixels of those of `edges`.
TileRegion withinReach(const TileRegion& edges, double reach);

// How far an extrusion ray looks out from its pixel, as a share of the pixel's distance from the
// centre: Extrude / 200. The side's shader, its regions and its cost all take it from here.
inline double sideRayStrength(double extrude) { return (extrude < 0 ? -extrude : extrude) / 200.0; }

// Tiles of a map of `mapSize` whose extrusion rays, out to sideRayStrength(extrude) of their
// distance from `center` (map pixels), can meet any of the layer's alpha.
TileRegion sideRegion(const AlphaBlocks& layer, const int32_t (&mapSize)[2], int32_t scale,
                      const double (&center)[2], double extrude);
// The tiles of a frame of `frameSize` whose side, read from a map of `mapSize` (center in its
// pixels), can hold anything but 0, with `margin` pixels of the frame around them. Finer than the
// frame's tiles over sideRegion's at a reduced size, where a map's tile spans several of them.
TileRegion sideRegionInFrame(const AlphaBlocks& layer, const int32_t (&frameSize)[2], int32_t scale,
                             const double (&center)[2], double extrude, double margin);

// A map's cells of `cellSize` x `cellSize` pixels, one byte each, rows padded to four bytes (as
// OpenGL unpacks them by default).
struct MapCells {
  int32_t columns = 0;
  int32_t rows = 0;
  int32_t stride = 0;
  std::vector<uint8_t> bytes;
};

// 255 in each cell of a map of `mapSize` where a sample through the linear filter, within
// `margin` map pixels of the cell, can read a map pixel the layer gives any alpha; 0 where every
// such read is of the layer's transparent pixels. Every cell while the layer is unknown.
MapCells cellsWithAlpha(const AlphaBlocks& layer, const int32_t (&mapSize)[2], int32_t scale,
                        int32_t cellSize, double margin);

// 255 in each cell of a map of `mapSize` (smaller than the layer) that the surface, sampling the
// map through the linear filter three by three around a frame pixel, reads from a pixel where the
// layer, or a pixel beside it, is below full opacity; 0 where every such pixel is opaque. Every
// cell while the layer is unknown.
MapCells cellsReadWhereShown(const AlphaBlocks& layer, const int32_t (&mapSize)[2], int32_t scale,
                             int32_t cellSize);

// Tiles of a map of `mapSize` (the frame itself at the layer's own size) within `margin` map
// pixels of a layer pixel with `flag`: any alpha, or (kTranslucent) less than full opacity.
TileRegion alphaRegion(const AlphaBlocks& layer, const int32_t (&mapSize)[2], int32_t scale,
                       double margin, uint8_t flag = AlphaBlocks::kAny);

// Tiles of a frame of `frameSize` that sample a marked tile of `map`, a map of the frame reduced
// to the map's size, with the linear filter and one frame pixel around.
TileRegion frameTilesReading(const TileRegion& map, const int32_t (&frameSize)[2], int32_t scale);

// The other way round: the tiles of the map that the marked tiles of `frame` sample.
TileRegion mapTilesReadBy(const TileRegion& frame, const int32_t (&mapSize)[2], int32_t scale);

}  // namespace Kestrix::Bevel
