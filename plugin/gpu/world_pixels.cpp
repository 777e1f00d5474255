/*
 * Finds where a host world's pixels begin by asking the callback that serves its depth, throwing a
 * host code when the callback is missing or fails, and cuts a rectangle out of a world as a world
 * record of its own.
 */
#include "plugin/gpu/world_pixels.h"

#include "plugin/common/host_error.h"

namespace Kestrix::Bevel {
namespace {

// The callback is given a null pixel pointer, and the pointer it fills is returned as bytes so
// every depth can be offset by rowbytes.
template <typename Pixel>
uint8_t* askHost(PF_Err (*callback)(PF_EffectWorld*, PF_PixelPtr, Pixel**), PF_LayerDef* world) {
  if (callback == nullptr) throwHostError(PF_Err_BAD_CALLBACK_PARAM);
  Pixel* base = nullptr;
  const PF_Err err = callback(world, nullptr, &base);
  if (err != PF_Err_NONE) throwHostError(err);
  return reinterpret_cast<uint8_t*>(base);
}

}  // namespace

WorldPixels::WorldPixels(PF_InData* in_data, const WorldFormat& format)
    : in_data_(in_data), format_(format) {
  if (format_.code == PF_PixelFormat_ARGB128) {
    pixelData_.emplace(in_data, kPFPixelDataSuite, kPFPixelDataSuiteVersion1);
  }
}

uint8_t* WorldPixels::base(PF_LayerDef* world) const {
  // The constructor acquires the suite only for float worlds, so its presence alone picks the
  // float callback.
  if (pixelData_) return askHost((*pixelData_)->get_pixel_data_float, world);
  if (in_data_ == nullptr || in_data_->utils == nullptr) throwHostError(PF_Err_BAD_CALLBACK_PARAM);
  if (format_.code == PF_PixelFormat_ARGB64) {
    return askHost(in_data_->utils->get_pixel_data16, world);
  }
  return askHost(in_data_->utils->get_pixel_data8, world);
}

WorldPart partOf(const PF_LayerDef& world, const uint8_t* base, const PixelRect& rect,
                 int64_t bytesPerPixel) {
  // The copy keeps the whole world's rowbytes, so the part's rows still step across the full
  // world.
  WorldPart part{world, nullptr};
  part.world.width = rect.x1 - rect.x0;
  part.world.height = rect.y1 - rect.y0;
  if (base != nullptr) {
    // With rect (10, 2), rowbytes 4096 and 4 bytes a pixel, the part starts at base + 2 * 4096 +
    // 10 * 4 = base + 8232.
    part.base = base + static_cast<size_t>(rect.y0) * static_cast<size_t>(world.rowbytes) +
                static_cast<size_t>(rect.x0) * static_cast<size_t>(bytesPerPixel);
  }
  return part;
}

}  // namespace Kestrix::Bevel
