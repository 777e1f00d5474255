#include "plugin/gpu/alpha_blocks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "plugin/common/host_error.h"

namespace Kestrix::Bevel {
namespace {

// The alpha a pass reads for a host channel: over full intensity, 0 for NaN, infinities and
// negatives, at most 1 (as the upload makes it).
double level(double channel, double channelMax) {
  if (!std::isfinite(channel) || channel <= 0) return 0;
  return std::min(channel / channelMax, 1.0);
}

// Whether a layer's alphas beyond transparency are all one opacity, compared as the host stores
// them (a NaN equals nothing, itself included).
template <typename Channel>
class OneOpacity {
 public:
  explicit OneOpacity(double channelMax)
      : transparentBelow_(AlphaBlocks::kTransparent * channelMax) {}
  void add(Channel alpha) {
    if (static_cast<double>(alpha) < transparentBelow_ || (seen_ && alpha == opacity_)) return;
    if (seen_) {
      hard_ = false;
    } else {
      seen_ = true;
      opacity_ = alpha;
    }
  }
  bool hard() const { return hard_; }

 private:
  double transparentBelow_;
  bool seen_ = false;
  bool hard_ = true;
  Channel opacity_{};
};

// Reads every pixel's alpha, a block's width of a row at a time; flagsOf(channel) gives a pixel's
// flags from its alpha channel as the host stores it.
template <typename Channel, typename Blocks, typename FlagsOf>
void readRows(const uint8_t* base, const PF_LayerDef& world, double channelMax, Blocks& blocks,
              FlagsOf flagsOf) {
  OneOpacity<Channel> opacity(channelMax);
  const size_t pixelBytes = 4 * sizeof(Channel);
  for (int32_t y = 0; y < world.height; ++y) {
    const uint8_t* row = base + static_cast<int64_t>(y) * world.rowbytes;
    for (int32_t x0 = 0; x0 < world.width; x0 += AlphaBlocks::kBlockSize) {
      const int32_t x1 = std::min(x0 + AlphaBlocks::kBlockSize, world.width);
      uint8_t flags = 0;
      for (int32_t x = x0; x < x1; ++x) {
        Channel alpha;  // alpha is a pixel's first channel at every depth
        std::memcpy(&alpha, row + static_cast<size_t>(x) * pixelBytes, sizeof alpha);
        flags |= flagsOf(alpha);
        opacity.add(alpha);
      }
      blocks.addFlags(x0, y, flags);
    }
  }
  blocks.setOnlyHardEdges(opacity.hard());
}

// The flags of every value an integer channel can hold, looked up instead of worked out for each
// of millions of pixels.
template <typename Channel>
std::vector<uint8_t> flagTable(double channelMax) {
  std::vector<uint8_t> table(size_t{1} << (8 * sizeof(Channel)));
  for (size_t v = 0; v < table.size(); ++v) {
    table[v] = AlphaBlocks::flagsOf(level(static_cast<double>(v), channelMax));
  }
  return table;
}

template <typename Channel, typename Blocks>
void readIntegerRows(const uint8_t* base, const PF_LayerDef& world, double channelMax,
                     Blocks& blocks) {
  const std::vector<uint8_t> table = flagTable<Channel>(channelMax);
  readRows<Channel>(base, world, channelMax, blocks, [&](Channel alpha) { return table[alpha]; });
}

// 8-bit rows, most of whose blocks are all transparent or all opaque: eight pixels' alphas (the
// first byte of each four) are tested at once, and only a block that is neither is looked at
// pixel by pixel.
template <typename Blocks>
void readEightBitRows(const uint8_t* base, const PF_LayerDef& world, double channelMax,
                      Blocks& blocks) {
  const std::vector<uint8_t> table = flagTable<uint8_t>(channelMax);
  constexpr int32_t kBlock = AlphaBlocks::kBlockSize;
  static_assert(kBlock == 8, "eight pixels are four 64-bit words");
  // The alpha bytes of two pixels in a 64-bit word, whatever the machine's byte order.
  uint64_t alphaMask = 0;
  const uint8_t maskBytes[8] = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0};
  std::memcpy(&alphaMask, maskBytes, sizeof alphaMask);
  const uint8_t clearFlags = table[0];
  const uint8_t opaqueFlags = table[255];
  OneOpacity<uint8_t> opacity(channelMax);
  const auto pixelFlags = [&](const uint8_t* row, int32_t x0, int32_t x1) {
    uint8_t flags = 0;
    for (int32_t x = x0; x < x1; ++x) {
      const uint8_t alpha = row[static_cast<size_t>(x) * 4];
      flags |= table[alpha];
      opacity.add(alpha);
    }
    return flags;
  };
  for (int32_t y = 0; y < world.height; ++y) {
    const uint8_t* row = base + static_cast<int64_t>(y) * world.rowbytes;
    int32_t x0 = 0;
    for (; x0 + kBlock <= world.width; x0 += kBlock) {
      uint64_t words[4];
      std::memcpy(words, row + static_cast<size_t>(x0) * 4, sizeof words);
      uint64_t any = 0, all = alphaMask;
      for (uint64_t w : words) {
        any |= w & alphaMask;
        all &= w & alphaMask;
      }
      uint8_t flags = 0;
      if (any == 0) {
        flags = clearFlags;
      } else if (all == alphaMask) {
        flags = opaqueFlags;
        opacity.add(255);
      } else {
        flags = pixelFlags(row, x0, x0 + kBlock);
      }
      blocks.addFlags(x0, y, flags);
    }
    if (x0 < world.width) blocks.addFlags(x0, y, pixelFlags(row, x0, world.width));
  }
  blocks.setOnlyHardEdges(opacity.hard());
}

// Every pixel's alpha into `blocks` (AlphaBlocks, or anything taking a block's flags row by row).
template <typename Blocks>
void readAnyRows(const uint8_t* base, const PF_LayerDef& world, const WorldFormat& format,
                 Blocks& blocks) {
  switch (format.code) {
    case PF_PixelFormat_ARGB64:
      readIntegerRows<uint16_t>(base, world, format.channelMax, blocks);
      break;
    case PF_PixelFormat_ARGB128:
      readRows<float>(base, world, format.channelMax, blocks, [&](float alpha) {
        return AlphaBlocks::flagsOf(level(static_cast<double>(alpha), format.channelMax));
      });
      break;
    default:
      readEightBitRows(base, world, format.channelMax, blocks);
  }
}

// The extent of a layer's blocks that hold any alpha, kept as it is read.
class ExtentSink {
 public:
  void addFlags(int32_t x, int32_t y, uint8_t flags) {
    if ((flags & AlphaBlocks::kAny) == 0) return;
    PixelRect& r = extent_.occupied;
    const int32_t x1 = x + AlphaBlocks::kBlockSize;
    if (r.x1 <= r.x0) {
      r = {x, y, x1, y + 1};
      return;
    }
    r = {std::min(r.x0, x), std::min(r.y0, y), std::max(r.x1, x1), std::max(r.y1, y + 1)};
  }
  void setOnlyHardEdges(bool hard) { extent_.onlyHardEdges = hard; }
  LayerExtent extent() const { return extent_; }

 private:
  LayerExtent extent_;
};

}  // namespace

LayerExtent readLayerExtent(const uint8_t* base, const PF_LayerDef& world,
                            const WorldFormat& format) {
  if (world.width <= 0 || world.height <= 0) return {};
  if (!readableWorld(&world, format)) throwHostError(PF_Err_BAD_CALLBACK_PARAM);
  if (base == nullptr) return {true, {0, 0, world.width, world.height}};
  ExtentSink sink;
  readAnyRows(base, world, format, sink);
  LayerExtent extent = sink.extent();
  extent.occupied.x1 = std::min(extent.occupied.x1, world.width);
  return extent;
}

void AlphaBlocks::reset(int32_t width, int32_t height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  columns_ = (width_ + kBlockSize - 1) / kBlockSize;
  rows_ = (height_ + kBlockSize - 1) / kBlockSize;
  flags_.assign(static_cast<size_t>(columns_) * rows_, 0);
  onlyHardEdges_ = true;
}

void AlphaBlocks::finish() {
  const size_t stride = static_cast<size_t>(columns_) + 1;
  for (int32_t f = 0; f < kFlags; ++f) {
    std::vector<int32_t>& sums = sums_[f];
    sums.assign(stride * (static_cast<size_t>(rows_) + 1), 0);
    const uint8_t flag = static_cast<uint8_t>(1 << f);
    for (int32_t r = 0; r < rows_; ++r) {
      int32_t inRow = 0;
      for (int32_t c = 0; c < columns_; ++c) {
        inRow += (flags_[static_cast<size_t>(r) * columns_ + c] & flag) != 0 ? 1 : 0;
        sums[(r + 1) * stride + c + 1] = sums[r * stride + c + 1] + inRow;
      }
    }
  }
}

std::vector<PixelRect> AlphaBlocks::occupiedSpans() const {
  std::vector<PixelRect> spans;
  for (int32_t r = 0; r < rows_; ++r) {
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t c = 0; c < columns_; ++c) {
      if ((flags_[static_cast<size_t>(r) * columns_ + c] & kAny) == 0) continue;
      if (first < 0) first = c;
      last = c;
    }
    if (first < 0) continue;
    const PixelRect span{first * kBlockSize, r * kBlockSize,
                         std::min((last + 1) * kBlockSize, width_),
                         std::min((r + 1) * kBlockSize, height_)};
    PixelRect* above = spans.empty() ? nullptr : &spans.back();
    if (above != nullptr && above->x0 == span.x0 && above->x1 == span.x1 && above->y1 == span.y0) {
      above->y1 = span.y1;
    } else {
      spans.push_back(span);
    }
  }
  return spans;
}

uint8_t AlphaBlocks::flagsIn(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const {
  if (!known()) return kClear | kSolid | kAny | kTranslucent | kBelowHalf;
  x0 = std::max<int64_t>(x0, 0);
  y0 = std::max<int64_t>(y0, 0);
  x1 = std::min<int64_t>(x1, width_ - 1);
  y1 = std::min<int64_t>(y1, height_ - 1);
  if (x0 > x1 || y0 > y1) return 0;
  const size_t stride = static_cast<size_t>(columns_) + 1;
  const size_t c0 = static_cast<size_t>(x0 / kBlockSize);
  const size_t r0 = static_cast<size_t>(y0 / kBlockSize);
  const size_t c1 = static_cast<size_t>(x1 / kBlockSize) + 1;
  const size_t r1 = static_cast<size_t>(y1 / kBlockSize) + 1;
  uint8_t flags = 0;
  for (int32_t f = 0; f < kFlags; ++f) {
    const std::vector<int32_t>& s = sums_[f];
    const int32_t count =
        s[r1 * stride + c1] - s[r0 * stride + c1] - s[r1 * stride + c0] + s[r0 * stride + c0];
    if (count > 0) flags |= static_cast<uint8_t>(1 << f);
  }
  return flags;
}

void readAlphaRows(const uint8_t* base, const PF_LayerDef& world, const WorldFormat& format,
                   AlphaBlocks& blocks) {
  blocks.reset(0, 0);
  if (world.width <= 0 || world.height <= 0) return;
  // Rows the upload would refuse could be read past the host's buffer; this reader may run
  // before the upload has looked at them.
  if (!readableWorld(&world, format)) throwHostError(PF_Err_BAD_CALLBACK_PARAM);
  if (base == nullptr) return;
  blocks.reset(world.width, world.height);
  readAnyRows(base, world, format, blocks);
  blocks.finish();
}

}  // namespace Kestrix::Bevel
