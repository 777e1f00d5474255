// The host's smart render protocol: pre-render says which layers the frame needs and what it
// will cover; smart render checks them out at the project's depth (8 or 16 bits, or float),
// renders them as Render does, and checks them in on every way out.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "AE_EffectCBSuites.h"
#include "DrawbotSuite.h"
#include "plugin/bevel/bevel_renderer.h"
#include "plugin/bevel/frame_reach.h"
#include "plugin/common/host_error.h"
#include "plugin/common/suite_scope.h"
#include "plugin/host/commands.h"
#include "plugin/params/param_index.h"
#include "plugin/params/param_readers.h"

namespace Kestrix::Bevel {
namespace {

// The ids pre-render gives its layer requests, and under which smart render checks them out.
enum CheckoutId : A_long { kInputCheckout = 0, kMapLayerCheckout = 1 };

// Farther than any layer reaches: a request this wide is for all the host has.
constexpr A_long kFar = std::numeric_limits<A_long>::max() / 2;
// The Map Layer is stretched over the whole layer, so all of it is asked for, whatever area
// the output covers; the host gives what the layer has.
constexpr PF_LRect kWholeLayer = {-kFar, -kFar, kFar, kFar};

void check(PF_Err err) {
  if (err != PF_Err_NONE) throwHostError(err);
}

// What pre-render decided, for smart render: freed by the host through deletePreRenderData.
struct PreRenderData {
  bool mapLayerRequested = true;
  // All of the input there is (the whole render's area), and the layer's own size.
  PixelRect canvas;
  int32_t layer[2] = {0, 0};
};

PixelRect pixelRectOf(const PF_LRect& r) { return {r.left, r.top, r.right, r.bottom}; }

PF_LRect intersection(const PF_LRect& a, const PF_LRect& b) {
  const PixelRect r = Kestrix::Bevel::intersection(pixelRectOf(a), pixelRectOf(b));
  return {r.x0, r.y0, r.x1, r.y1};
}

// `rect` grown by `reach` along each axis, held within the farthest request.
PF_LRect grown(const PF_LRect& rect, const Apron& reach) {
  const auto move = [](A_long edge, double by) {
    const double moved = std::ceil(static_cast<double>(edge) + by);
    return static_cast<A_long>(
        std::clamp(moved, -static_cast<double>(kFar), static_cast<double>(kFar)));
  };
  return {move(rect.left, -reach.x), move(rect.top, -reach.y), move(rect.right, reach.x),
          move(rect.bottom, reach.y)};
}

// Where a checked-out world lies in its layer.
PixelRect placeOf(const PF_EffectWorld& world) {
  return {world.origin_x, world.origin_y, world.origin_x + world.width,
          world.origin_y + world.height};
}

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
  // The input over the output's area grown by the frame's reach, every channel: each pixel
  // depends on the layer that far around it (its alpha whatever the host shows of the result).
  // Settings that cannot be read ask for all of the input.
  PF_RenderRequest request = pre->input->output_request;
  request.channel_mask = PF_ChannelMask_ARGB;
  PF_RenderRequest inputRequest = request;
  ReachSettings settings;
  inputRequest.rect = readReachSettings(in_data, &settings)
                          ? grown(request.rect, frameReach(settings, pixelRectOf(request.rect)))
                          : kWholeLayer;
  PF_CheckoutResult input{};
  check(pre->cb->checkout_layer(in_data->effect_ref, kInputLayer, kInputCheckout, &inputRequest,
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
  // The relief covers the input's shape and no more: the output is what was asked for where the
  // input has pixels, and at most all of the input, whatever was asked.
  data->canvas = pixelRectOf(input.max_result_rect);
  data->layer[0] = input.ref_width > 0 ? input.ref_width : data->canvas.x1;
  data->layer[1] = input.ref_height > 0 ? input.ref_height : data->canvas.y1;
  pre->output->result_rect = intersection(request.rect, input.max_result_rect);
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
  // Each world lies in the layer where its origin says; the whole render is what pre-render
  // found of the input, or, had the host lost that, the input handed over.
  FrameWindow window;
  window.input = placeOf(*input.world());
  window.output = placeOf(*output);
  window.canvas = data != nullptr ? data->canvas : window.input;
  window.layer[0] = data != nullptr ? data->layer[0] : window.input.x1;
  window.layer[1] = data != nullptr ? data->layer[1] : window.input.y1;
  renderLayer(in_data, input.world(), output, renderedFormat(format), &map, &window);
  return PF_Err_NONE;
}

}  // namespace Kestrix::Bevel
