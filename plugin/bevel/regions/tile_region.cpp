/*
 * Keeps a grid of fixed-size tiles over a pixel area, stored row by row with one byte per tile,
 * set to 1 when the tile is marked. The constructor rounds the tile counts up, so partial tiles at
 * the right and bottom edges exist, and tileRect clips them to the area. grow spreads the marks
 * with one pass along rows and one along columns, which gives a rectangular reach. add, remove,
 * keepWhere and invert combine regions tile by tile. rects turns the marked or unmarked tiles into
 * rectangles, and pixels sums their areas.
 */
#include "plugin/bevel/regions/tile_region.h"

#include <algorithm>
#include <cmath>

namespace Kestrix::Bevel {
namespace {

// Marks every cell of `line` (`count` cells, `stride` apart) within `reach` cells of a marked one.
void dilateLine(uint8_t* line, int32_t count, size_t stride, int32_t reach,
                std::vector<uint8_t>& scratch) {
  // Results go into scratch so that cells marked by this dilation do not spread further within the
  // same pass.
  scratch.assign(static_cast<size_t>(count), 0);
  // Starts far enough to the left that no cell counts as near a mark until one is seen. With reach
  // 2 and a single mark at 5, this pass sets 5 to 7 and the backward pass sets 3 to 5.
  int32_t lastMarked = -1 - reach;
  for (int32_t i = 0; i < count; ++i) {
    if (line[i * stride] != 0) lastMarked = i;
    if (i - lastMarked <= reach) scratch[static_cast<size_t>(i)] = 1;
  }
  // The mirror of the forward pass: it starts far enough to the right that no cell is near a mark
  // until one is seen.
  int32_t nextMarked = count + reach;
  for (int32_t i = count - 1; i >= 0; --i) {
    if (line[i * stride] != 0) nextMarked = i;
    if (nextMarked - i <= reach) scratch[static_cast<size_t>(i)] = 1;
  }
  for (int32_t i = 0; i < count; ++i) line[i * stride] = scratch[static_cast<size_t>(i)];
}

}  // namespace

// A negative size is clamped to 0 and gives no tiles. A width one pixel past a multiple of
// kTileSize adds a column one pixel wide.
TileRegion::TileRegion(int32_t width, int32_t height, bool all)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      columns_((width_ + kTileSize - 1) / kTileSize),
      rows_((height_ + kTileSize - 1) / kTileSize),
      tiles_(static_cast<size_t>(columns_) * rows_, all ? 1 : 0) {}

PixelRect TileRegion::tileRect(int32_t column, int32_t row) const {
  return {column * kTileSize, row * kTileSize, std::min((column + 1) * kTileSize, width_),
          std::min((row + 1) * kTileSize, height_)};
}

void TileRegion::grow(double pixels) { grow(pixels, pixels); }

void TileRegion::grow(double alongX, double alongY) {
  if (empty()) return;
  // A pixel within `pixels` of a tile lies at most this many tiles from it; past the area's own
  // extent every tile is reached anyway (and the count stays an int).
  const auto reach = [&](double pixels) {
    // Rounded up because a pixel just past a tile boundary lies in the next tile. Capped at the
    // larger tile count, which already reaches every tile and keeps the value within an int.
    const double tiles = std::ceil(pixels / kTileSize);
    return static_cast<int32_t>(std::min(tiles, static_cast<double>(std::max(columns_, rows_))));
  };
  std::vector<uint8_t> scratch;
  if (alongX > 0) {
    for (int32_t r = 0; r < rows_; ++r) {
      dilateLine(&tiles_[static_cast<size_t>(r) * columns_], columns_, 1, reach(alongX), scratch);
    }
  }
  if (alongY > 0) {
    for (int32_t c = 0; c < columns_; ++c) {
      // A column is walked by stepping columns_ bytes through the row-major array.
      dilateLine(&tiles_[static_cast<size_t>(c)], rows_, static_cast<size_t>(columns_),
                 reach(alongY), scratch);
    }
  }
}

void TileRegion::add(const TileRegion& other) {
  // Tiles are paired by index up to the shorter array; tiles past it keep their own value.
  for (size_t i = 0; i < tiles_.size() && i < other.tiles_.size(); ++i) {
    tiles_[i] = tiles_[i] != 0 || other.tiles_[i] != 0 ? 1 : 0;
  }
}

void TileRegion::invert() {
  for (uint8_t& t : tiles_) t = t != 0 ? 0 : 1;
}

void TileRegion::remove(const TileRegion& other) {
  for (size_t i = 0; i < tiles_.size() && i < other.tiles_.size(); ++i) {
    if (other.tiles_[i] != 0) tiles_[i] = 0;
  }
}

void TileRegion::keepWhere(const TileRegion& other) {
  for (size_t i = 0; i < tiles_.size() && i < other.tiles_.size(); ++i) {
    tiles_[i] = tiles_[i] != 0 && other.tiles_[i] != 0 ? 1 : 0;
  }
}

bool TileRegion::full() const {
  // An area with no tiles counts as both full and empty.
  return std::all_of(tiles_.begin(), tiles_.end(), [](uint8_t t) { return t != 0; });
}

bool TileRegion::empty() const {
  return std::none_of(tiles_.begin(), tiles_.end(), [](uint8_t t) { return t != 0; });
}

int64_t TileRegion::pixels(bool marked) const {
  int64_t sum = 0;
  for (const PixelRect& r : rects(marked)) {
    sum += static_cast<int64_t>(r.x1 - r.x0) * (r.y1 - r.y0);
  }
  return sum;
}

std::vector<PixelRect> TileRegion::rects(bool marked) const {
  std::vector<PixelRect> out;
  for (int32_t r = 0; r < rows_; ++r) {
    int32_t c = 0;
    while (c < columns_) {
      if (this->marked(c, r) != marked) {
        ++c;
        continue;
      }
      const int32_t first = c;
      while (c < columns_ && this->marked(c, r) == marked) ++c;
      PixelRect run = tileRect(first, r);
      run.x1 = tileRect(c - 1, r).x1;
      // A run the row above ended in the same columns grows down instead of starting anew.
      if (!out.empty() && out.back().x0 == run.x0 && out.back().x1 == run.x1 &&
          out.back().y1 == run.y0) {
        out.back().y1 = run.y1;
      } else {
        out.push_back(run);
      }
    }
  }
  return out;
}

}  // namespace Kestrix::Bevel
