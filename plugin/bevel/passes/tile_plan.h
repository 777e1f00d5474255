// A frame too large for the GPU's limits or for the memory a render thread may hold is rendered in
// tiles: squares of the area the frame writes, each rendered as a window of the whole (its input
// grown by every pass's reach), so that each gives exactly the pixels the whole frame gives there.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "plugin/bevel/passes/pass.h"
#include "plugin/gpu/pixel_rect.h"

namespace Kestrix::Bevel {

// The smallest tile's side: below it a tile's apron would outweigh it many times over.
constexpr int32_t kSmallestTile = 64;

// `area` grown by `apron` (rounded out to whole pixels) and kept within `within`.
PixelRect grownWithin(const PixelRect& area, const Apron& apron, const PixelRect& within);

// A tile's size.
struct TileSize {
  int32_t width = 0;
  int32_t height = 0;
  int32_t larger() const { return width > height ? width : height; }
};

// The tiles of `area` of at most `size`, row by row, their corners on multiples of the size from
// the area's corner.
std::vector<PixelRect> tilesOf(const PixelRect& area, TileSize size);

// What a tile's input may be: `fits(width, height)` within the budget and the driver's limits.
struct TileLimits {
  std::function<Apron(const PixelRect&)> reach;  // of a tile's output
  PixelRect input;                               // the pixels there are to read
  std::function<bool(int32_t, int32_t)> fits;
  int32_t alignment = 1;    // a tile's sides are multiples of this
  int32_t largestSide = 0;  // at most this (0: no bound of its own)
};

// The size of the tiles, the area cut into columns and rows of equal tiles (sides kept to
// multiples of the alignment), whose inputs all fit and together take the fewest pixels: every
// tile's apron is work and transfer done again. The area's own size when the whole fits; squares
// of kSmallestTile when nothing does (the caller's allocations then decide).
TileSize tileSizeFor(const PixelRect& area, const TileLimits& limits);

// The largest of the inputs `tiles` need (each grown by its reach, within `within`).
TileSize largestInput(const std::vector<PixelRect>& tiles,
                      const std::function<Apron(const PixelRect&)>& reach, const PixelRect& within);

// An input of about `size` (rounded up to the alignment, and an alignment more) within `within`
// that holds `needed`, started on a multiple of `alignment` from `within`'s start: tiles whose
// inputs are all one size keep the frame's textures from one tile to the next, where inputs of
// their own sizes would have them made again for each.
PixelRect inputOfSize(const PixelRect& needed, TileSize size, const PixelRect& within,
                      int32_t alignment);

}  // namespace Kestrix::Bevel
