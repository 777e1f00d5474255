#include "plugin/gpu/world_pixels.h"

#include "plugin/common/host_error.h"

namespace Kestrix::Bevel {
namespace {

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
  if (pixelData_) return askHost((*pixelData_)->get_pixel_data_float, world);
  if (in_data_ == nullptr || in_data_->utils == nullptr) throwHostError(PF_Err_BAD_CALLBACK_PARAM);
  if (format_.code == PF_PixelFormat_ARGB64) {
    return askHost(in_data_->utils->get_pixel_data16, world);
  }
  return askHost(in_data_->utils->get_pixel_data8, world);
}

}  // namespace Kestrix::Bevel
