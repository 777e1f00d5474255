#include "plugin/gpu/layer_edges.h"

#include <cstdint>

#include "plugin/common/host_error.h"
#include "plugin/gpu/pixel_transfer.h"

namespace Kestrix::Bevel {

bool hasOnlyHardEdges(PF_InData* in_data, PF_LayerDef* world) {
  if (world == nullptr || world->width <= 0 || world->height <= 0) return true;
  // Rows that do not hold their pixels would be read past the host's buffer.
  if (world->rowbytes < world->width * static_cast<int32_t>(sizeof(PF_Pixel8))) {
    throwHostError(PF_Err_BAD_CALLBACK_PARAM);
  }
  const auto* base = reinterpret_cast<const uint8_t*>(pixelBase(in_data, world));
  if (base == nullptr) return true;
  // 0.01 of 255 is 2.55: alphas up to 2 are transparent.
  constexpr uint8_t kTransparentUpTo = 2;
  int opacity = -1;
  for (int32_t y = 0; y < world->height; ++y) {
    const auto* row =
        reinterpret_cast<const PF_Pixel8*>(base + static_cast<int64_t>(y) * world->rowbytes);
    for (int32_t x = 0; x < world->width; ++x) {
      const uint8_t alpha = row[x].alpha;
      if (alpha <= kTransparentUpTo || alpha == opacity) continue;
      if (opacity >= 0) return false;
      opacity = alpha;
    }
  }
  return true;
}

}  // namespace Kestrix::Bevel
