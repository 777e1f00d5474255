#include "plugin/gpu/layer_edges.h"

#include <cstdint>
#include <cstring>

#include "plugin/common/host_error.h"
#include "plugin/gpu/world_pixels.h"

namespace Kestrix::Bevel {
namespace {

// Alpha is the first channel of a pixel at every depth.
template <typename Channel>
bool alphasAreHard(const uint8_t* base, const PF_LayerDef& world, double channelMax) {
  // What the bevel takes for transparent: below 0.01 of full (alphas up to 2 at 8 bits).
  const double transparentBelow = 0.01 * channelMax;
  const size_t pixelBytes = 4 * sizeof(Channel);
  bool seen = false;
  Channel opacity{};
  for (int32_t y = 0; y < world.height; ++y) {
    const uint8_t* row = base + static_cast<int64_t>(y) * world.rowbytes;
    for (int32_t x = 0; x < world.width; ++x) {
      Channel alpha;
      std::memcpy(&alpha, row + static_cast<size_t>(x) * pixelBytes, sizeof alpha);
      if (static_cast<double>(alpha) < transparentBelow || (seen && alpha == opacity)) continue;
      if (seen) return false;
      seen = true;
      opacity = alpha;
    }
  }
  return true;
}

}  // namespace

bool hasOnlyHardEdges(PF_InData* in_data, PF_LayerDef* world, const WorldFormat& format) {
  if (world == nullptr || world->width <= 0 || world->height <= 0) return true;
  // Rows that do not hold their pixels would be read past the host's buffer.
  if (static_cast<int64_t>(world->rowbytes) <
      static_cast<int64_t>(world->width) * format.bytesPerPixel) {
    throwHostError(PF_Err_BAD_CALLBACK_PARAM);
  }
  const WorldPixels pixels(in_data, format);
  const uint8_t* base = pixels.base(world);
  if (base == nullptr) return true;
  switch (format.code) {
    case PF_PixelFormat_ARGB64:
      return alphasAreHard<uint16_t>(base, *world, format.channelMax);
    case PF_PixelFormat_ARGB128:
      return alphasAreHard<float>(base, *world, format.channelMax);
    default:
      return alphasAreHard<uint8_t>(base, *world, format.channelMax);
  }
}

}  // namespace Kestrix::Bevel
