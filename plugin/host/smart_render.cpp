// The host's smart render protocol: pre-render says which layers the frame needs and what it
// will cover; smart render checks them out at the project's depth (8 or 16 bits, or float),
// renders them as Render does, and checks them in on every way out.
#include <limits>
#include <memory>

#include "AE_EffectCBSuites.h"
#include "DrawbotSuite.h"
#include "plugin/bevel/bevel_renderer.h"
#include "plugin/common/host_error.h"
#include "plugin/common/suite_scope.h"
#include "plugin/host/commands.h"
#include "plugin/params/param_index.h"
#include "plugin/params/param_readers.h"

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

// What pre-render decided, for smart render: freed by the host through deletePreRenderData.
struct PreRenderData {
  bool mapLayerRequested = true;
};

void deletePreRenderData(void* data) { delete static_cast<PreRenderData*>(data); }

// Only Custom Layer reads the Map Layer; under any other type the host need not render it. A
// Map Type that cannot be read asks for it, as the frame may yet read it.
bool readsMapLayer(PF_InData* in_data) {
  int32_t choice = static_cast<int32_t>(MapType::CustomLayer);
  readPopup(in_data, kMapType, &choice);
  return mapTypeAt(choice) == MapType::CustomLayer;
}

// One layer's pixels, checked out for the length of the render and checked in on every path
// out, a failure included; a checkout the host refused has nothing to check in.
class CheckedOutLayer {
 public:
  // Nothing is checked out when the layer was not `requested` in pre-render.
  CheckedOutLayer(PF_InData* in_data, const PF_SmartRenderCallbacks& cb, A_long id,
                  bool requested = true)
      : in_data_(in_data), cb_(cb), id_(id), requested_(requested) {
    if (requested_) check(cb_.checkout_layer_pixels(in_data_->effect_ref, id_, &world_));
  }
  ~CheckedOutLayer() {
    if (requested_) cb_.checkin_layer_pixels(in_data_->effect_ref, id_);
  }
  CheckedOutLayer(const CheckedOutLayer&) = delete;
  CheckedOutLayer& operator=(const CheckedOutLayer&) = delete;

  // Null when the layer has no pixels (no Map Layer chosen).
  PF_EffectWorld* world() const { return world_; }

 private:
  PF_InData* in_data_;
  const PF_SmartRenderCallbacks& cb_;
  A_long id_;
  bool requested_;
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
  auto data = std::make_unique<PreRenderData>();
  data->mapLayerRequested = readsMapLayer(in_data);
  if (data->mapLayerRequested) {
    PF_RenderRequest mapRequest = request;
    mapRequest.rect = kWholeLayer;
    PF_CheckoutResult mapLayer{};
    check(pre->cb->checkout_layer(in_data->effect_ref, kMapLayer, kMapLayerCheckout, &mapRequest,
                                  in_data->current_time, in_data->time_step, in_data->time_scale,
                                  &mapLayer));
  }
  // The relief covers the input's shape and no more: the output is the input's area.
  pre->output->result_rect = input.result_rect;
  pre->output->max_result_rect = input.max_result_rect;
  pre->output->solid = false;
  pre->output->flags = 0;
  pre->output->pre_render_data = data.release();
  pre->output->delete_pre_render_data_func = deletePreRenderData;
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
  // A host that lost what pre-render left still gets a frame: the Map Layer as if asked for.
  const auto* data = smart->input != nullptr
                         ? static_cast<const PreRenderData*>(smart->input->pre_render_data)
                         : nullptr;
  const bool mapLayerRequested = data == nullptr || data->mapLayerRequested;
  const CheckedOutLayer input(in_data, cb, kInputCheckout);
  const CheckedOutLayer mapLayer(in_data, cb, kMapLayerCheckout, mapLayerRequested);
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
