// Where a layer holds anything, block by block, read from the host's rows: which blocks of
// pixels hold a transparent pixel, an opaque enough one, or any alpha at all. The passes draw only
// where such a block can change their result.
#pragma once

#include <cstdint>
#include <vector>

#include "AE_Effect.h"
#include "plugin/gpu/pixel_rect.h"
#include "plugin/gpu/world_format.h"

namespace Kestrix::Bevel {

class AlphaBlocks {
 public:
  static constexpr int32_t kBlockSize = 8;
  // A block holds a pixel below 0.01 (what the bevel takes for transparent), one at 0.01 or above,
  // one whose alpha is not 0. A pixel within rounding of 0.01 counts as both of the first two, so
  // that the test on the GPU's values can never disagree with this one.
  static constexpr uint8_t kClear = 1;
  static constexpr uint8_t kSolid = 2;
  static constexpr uint8_t kAny = 4;
  // A pixel below full opacity: a surface drawn over it lets what lies beneath show.
  static constexpr uint8_t kTranslucent = 8;
  // A pixel at 0.01 or above but below half opacity: the outer half of a soft edge, whose contour
  // (at half of a plateau of at most 1) runs within a pixel of such pixels or of transparent ones.
  static constexpr uint8_t kBelowHalf = 16;
  static constexpr int32_t kFlags = 5;
  // Below this alpha the bevel takes a pixel for transparent.
  static constexpr double kTransparent = 0.01;

  // Nothing known: every question below answers "everything".
  bool known() const { return width_ > 0 && height_ > 0; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }

  // Starts a layer of `width` x `height` pixels with no pixel seen; the storage is kept between
  // layers of the same size.
  void reset(int32_t width, int32_t height);
  // The flags of a pixel whose alpha, as the passes read it, is `alpha` (0 to 1, never NaN).
  static uint8_t flagsOf(double alpha) {
    uint8_t flags = 0;
    if (alpha < kTransparent + kRounding) flags |= kClear;
    if (alpha >= kTransparent - kRounding) flags |= kSolid;
    if (alpha != 0) flags |= kAny;
    if (alpha < 1) flags |= kTranslucent;
    if (alpha >= kTransparent - kRounding && alpha < 0.5 + kRounding) flags |= kBelowHalf;
    return flags;
  }
  // Adds `flags` to the block holding the pixel at (x, y).
  void addFlags(int32_t x, int32_t y, uint8_t flags) {
    flags_[static_cast<size_t>(y / kBlockSize) * columns_ + x / kBlockSize] |= flags;
  }
  // Adds what the pixel at (x, y) holds, its alpha in 0 to 1 as the passes read it (never NaN).
  void add(int32_t x, int32_t y, double alpha) { addFlags(x, y, flagsOf(alpha)); }
  // Sums the blocks up for the questions below; call once every pixel is added.
  void finish();

  // Whether every edge of the layer is hard: each pixel transparent (below 0.01, what the bevel
  // takes for transparent) or at one and the same opacity. Such a layer says nothing of where
  // within its edge pixels the edge runs. True while nothing is known.
  bool onlyHardEdges() const { return onlyHardEdges_; }
  void setOnlyHardEdges(bool hard) { onlyHardEdges_ = hard; }

  // The flags of every block holding a pixel of columns x0 to x1 and rows y0 to y1 (inclusive,
  // clipped to the layer; an area wholly outside it holds nothing). All of them while nothing is
  // known.
  uint8_t flagsIn(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const;
  // For each row of blocks, the span of its blocks that hold any alpha that is not 0, rows of one
  // span joined: the layer's pixels outside them are all transparent. In the layer's pixels.
  std::vector<PixelRect> occupiedSpans() const;
  // Every block's flags, row by row: two layers with the same size and flags answer alike.
  const std::vector<uint8_t>& blockFlags() const { return flags_; }

 private:
  // The upload divides in float, the shader compares with a float 0.01: both within this of it.
  static constexpr double kRounding = 1e-6;

  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t columns_ = 0;
  int32_t rows_ = 0;
  std::vector<uint8_t> flags_;
  bool onlyHardEdges_ = true;
  // Per flag, the count of blocks holding it in every block rectangle from (0, 0), one row and
  // column of zeros ahead: any block rectangle's count in four reads.
  std::vector<int32_t> sums_[kFlags];
};

// Reads the alpha of every pixel of a world of `format` into `blocks`, and whether its edges are
// all hard, from the world's rows at `base` (its row 0, found through the host's callbacks; null:
// nothing known). Throws the host's error code for rows that cannot be read in place. Calls no
// host callback, so that another thread may read while the host's thread does other work.
void readAlphaRows(const uint8_t* base, const PF_LayerDef& world, const WorldFormat& format,
                   AlphaBlocks& blocks);

// What a whole layer holds, read without keeping its blocks (a layer of 30,000 pixels a side has
// 14 million): whether its edges are all hard, as AlphaBlocks says, and the rectangle of the
// blocks' rows that hold any alpha that is not 0 (whole blocks along x; empty when none does).
struct LayerExtent {
  bool onlyHardEdges = true;
  PixelRect occupied;
};
// The extent of a world of `format` from its rows at `base` (null: all of it, nothing known).
// Throws as readAlphaRows does; calls no host callback.
LayerExtent readLayerExtent(const uint8_t* base, const PF_LayerDef& world,
                            const WorldFormat& format);

}  // namespace Kestrix::Bevel
