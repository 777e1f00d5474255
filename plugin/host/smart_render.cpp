// The host's smart render protocol: pre-render says which layers the frame needs and what it
// will cover; smart render checks them out at the project's depth (8 or 16 bits, or float),
// renders them as Render does, and checks them in on every way out.
#include <limits>

#include "AE_EffectCBSuites.h"
#include "DrawbotSuite.h"
#include "plugin/common/host_error.h"
#include "plugin/common/suite_scope.h"
#include "plugin/host/commands.h"
#include "plugin/params/param_index.h"

namespace Kestrix::Bevel {
namespace {

// The ids pre-render gives its layer requests, and under which smart render checks them out.
enum CheckoutId : A_long { kInputCheckout = 0, kMapLayerCheckout = 1 };

// The Map Layer is stretched over the whole output, so all of it is asked for, whatever area
// the output covers; the host gives what the layer has.
constexpr PF_LRect kWholeLayer = {0, 0, std::numeric_limits<A_long>::max() / 2,
                                  std::numeric_limits<A_long>::max() / 2};

void check(PF_Err err) {
  if (err != PF_Err_NONE) throwHostError(err);
}

// One layer's pixels, checked out for the length of the render and checked in on every path
// out, a failure included; a checkout the host refused has nothing to check in.
class CheckedOutLayer {
 public:
  CheckedOutLayer(PF_InData* in_data, const PF_SmartRenderCallbacks& cb, A_long id)
      : in_data_(in_data), cb_(cb), id_(id) {
    check(cb_.checkout_layer_pixels(in_data_->effect_ref, id_, &world_));
  }
  ~CheckedOutLayer() { cb_.checkin_layer_pixels(in_data_->effect_ref, id_); }
  CheckedOutLayer(const CheckedOutLayer&) = delete;
  CheckedOutLayer& operator=(const CheckedOutLayer&) = delete;

  // Null when the layer has no pixels (no Map Layer chosen).
  PF_EffectWorld* world() const { return world_; }

 private:
  PF_InData* in_data_;
  const PF_SmartRenderCallbacks& cb_;
  A_long id_;
  PF_EffectWorld* world_ = nullptr;
};

PF_PixelFormat pixelFormat(const PF_WorldSuite2& worlds, const PF_EffectWorld* world) {
  PF_PixelFormat format = PF_PixelFormat_INVALID;
  check(worlds.PF_GetPixelFormat(world, &format));
  return format;
}

const WorldFormat& renderedFormat(PF_PixelFormat code) {
  const WorldFormat* format = findWorldFormat(static_cast<uint32_t>(code));
  if (format == nullptr) throwHostError(PF_Err_BAD_CALLBACK_PARAM);
  return *format;
}

}  // namespace

PF_Err HandleSmartPreRender(PF_InData* in_data, PF_OutData* out_data, void* extra) {
  (void)out_data;
  auto* pre = static_cast<PF_PreRenderExtra*>(extra);
  if (in_data == nullptr || pre == nullptr || pre->input == nullptr || pre->output == nullptr ||
      pre->cb == nullptr || pre->cb->checkout_layer == nullptr) {
    throwHostError(PF_Err_BAD_CALLBACK_PARAM);
  }
  // The input over the output's area, every channel: the shape is in alpha whatever the host
  // shows of the result.
  PF_RenderRequest request = pre->input->output_request;
  request.channel_mask = PF_ChannelMask_ARGB;
  PF_CheckoutResult input{};
  check(pre->cb->checkout_layer(in_data->effect_ref, kInputLayer, kInputCheckout, &request,
                                in_data->current_time, in_data->time_step, in_data->time_scale,
                                &input));
  PF_RenderRequest mapRequest = request;
  mapRequest.rect = kWholeLayer;
  PF_CheckoutResult mapLayer{};
  check(pre->cb->checkout_layer(in_data->effect_ref, kMapLayer, kMapLayerCheckout, &mapRequest,
                                in_data->current_time, in_data->time_step, in_data->time_scale,
                                &mapLayer));
  // The relief covers the input's shape and no more: the output is the input's area.
  pre->output->result_rect = input.result_rect;
  pre->output->max_result_rect = input.max_result_rect;
  pre->output->solid = false;
  pre->output->flags = 0;
  return PF_Err_NONE;
}

PF_Err HandleSmartRender(PF_InData* in_data, PF_OutData* out_data, void* extra) {
  (void)out_data;
  auto* smart = static_cast<PF_SmartRenderExtra*>(extra);
  if (in_data == nullptr || smart == nullptr || smart->cb == nullptr ||
      smart->cb->checkout_layer_pixels == nullptr || smart->cb->checkin_layer_pixels == nullptr ||
      smart->cb->checkout_output == nullptr) {
    throwHostError(PF_Err_BAD_CALLBACK_PARAM);
  }
  const PF_SmartRenderCallbacks& cb = *smart->cb;
  const CheckedOutLayer input(in_data, cb, kInputCheckout);
  const CheckedOutLayer mapLayer(in_data, cb, kMapLayerCheckout);
  PF_EffectWorld* output = nullptr;
  check(cb.checkout_output(in_data->effect_ref, &output));
  if (input.world() == nullptr || output == nullptr) return PF_Err_NONE;  // nothing to cover

  // Each world says its own depth; the input and the output must share one.
  const SuiteScope<PF_WorldSuite2> worlds(in_data, kPFWorldSuite, kPFWorldSuiteVersion2);
  const PF_PixelFormat format = pixelFormat(worlds.get(), output);
  if (pixelFormat(worlds.get(), input.world()) != format) {
    throwHostError(PF_Err_BAD_CALLBACK_PARAM);
  }
  MapLayerWorld map;
  map.world = mapLayer.world();
  if (map.world != nullptr) map.format = pixelFormat(worlds.get(), map.world);
  renderLayer(in_data, input.world(), output, renderedFormat(format), &map);
  return PF_Err_NONE;
}

}  // namespace Kestrix::Bevel
