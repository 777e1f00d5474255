// A part of a map or frame, tile by tile: where a pass must draw. The rest keeps what a cheaper
// pass (or a clear) gives it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "plugin/gpu/pixel_rect.h"

namespace Kestrix::Bevel {

class TileRegion {
 public:
  static constexpr int32_t kTileSize = 16;

  // No tile of a `width` x `height` area marked (every tile when `all`).
  TileRegion(int32_t width, int32_t height, bool all = false);

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  int32_t columns() const { return columns_; }
  int32_t rows() const { return rows_; }
  bool marked(int32_t column, int32_t row) const {
    return tiles_[static_cast<size_t>(row) * columns_ + column] != 0;
  }
  void mark(int32_t column, int32_t row) {
    tiles_[static_cast<size_t>(row) * columns_ + column] = 1;
  }
  // The tile's pixels, clipped to the area.
  PixelRect tileRect(int32_t column, int32_t row) const;

  // Marks every tile with a pixel within `pixels` (along x and along y) of a marked tile's.
  void grow(double pixels);
  // The same with one reach along x and another along y.
  void grow(double alongX, double alongY);
  // Marks the tiles `other` (of the same area) marks as well.
  void add(const TileRegion& other);
  // Unmarks the tiles `other` (of the same area) marks.
  void remove(const TileRegion& other);
  // Marks the unmarked tiles and unmarks the marked ones.
  void invert();
  // Keeps marked only the tiles `other` (of the same area) marks too.
  void keepWhere(const TileRegion& other);
  bool full() const;
  bool empty() const;
  // Pixels of the marked tiles (of the others when `marked` is false).
  int64_t pixels(bool marked = true) const;
  // The marked tiles (the others when `marked` is false) as rectangles, each row's runs merged.
  std::vector<PixelRect> rects(bool marked = true) const;

 private:
  int32_t width_;
  int32_t height_;
  int32_t columns_;
  int32_t rows_;
  std::vector<uint8_t> tiles_;
};

}  // namespace Kestrix::Bevel
