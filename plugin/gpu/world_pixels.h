// Where a host world's pixels start, asked the way the host serves each depth: the utility
// callbacks for 8 and 16 bits, the Pixel Data Suite for float worlds.
#pragma once

#include <cstdint>
#include <optional>

#include "AE_EffectCBSuites.h"
#include "plugin/common/suite_scope.h"
#include "plugin/gpu/pixel_rect.h"
#include "plugin/gpu/world_format.h"

namespace Kestrix::Bevel {

class WorldPixels {
 public:
  // For float worlds the Pixel Data Suite is held until this object goes; a refusal throws 13.
  WorldPixels(PF_InData* in_data, const WorldFormat& format);

  // The first byte of the world's row 0, or null when the host gives none. A missing callback
  // throws 516, a host error its own code.
  uint8_t* base(PF_LayerDef* world) const;

 private:
  PF_InData* in_data_;
  const WorldFormat& format_;
  std::optional<SuiteScope<PF_PixelDataSuite1>> pixelData_;
};

// The pixels `rect` of a world (inside it) as a world of their own: the record with the part's
// size, and its first byte (null where `base`, the world's, is).
struct WorldPart {
  PF_LayerDef world;
  const uint8_t* base = nullptr;
};
WorldPart partOf(const PF_LayerDef& world, const uint8_t* base, const PixelRect& rect,
                 int64_t bytesPerPixel);

}  // namespace Kestrix::Bevel
