/*
 * Drives one smart render of the effect: PF_Cmd_SMART_PRE_RENDER, then, only if it succeeds,
 * PF_Cmd_SMART_RENDER, while answering the checkouts the effect makes along the way. run resets
 * the per-run state and moves phase_ from PreRender to Render to Idle. Layer checkouts are
 * accepted only in pre-render, and pixel and output checkouts only in render, which is what
 * enforces the order of calls. Requests are keyed by checkout id, and pixel checkouts hand out
 * views into the layer's own memory. Failures can be armed per id or for the output, and counters
 * record what the effect did.
 */
#include "hostsim/smart_render.h"

#include <algorithm>

#include "hostsim/host.h"

namespace ostra::hostsim {
namespace {

short bitDepth(PF_PixelFormat format) {
  // Any format other than 128- or 64-bit is reported as 8 bits per channel.
  return format == PF_PixelFormat_ARGB128 ? 32 : format == PF_PixelFormat_ARGB64 ? 16 : 8;
}

PF_LRect wholeOf(const PF_LayerDef& layer) { return {0, 0, layer.width, layer.height}; }

PF_LRect intersection(const PF_LRect& a, const PF_LRect& b) {
  PF_LRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom)};
  // An empty overlap becomes the zero rectangle: (0,0,10,10) and (5,5,20,20) give (5,5,10,10),
  // while rectangles that only touch at an edge give all zeros.
  if (r.right <= r.left || r.bottom <= r.top) r = {0, 0, 0, 0};
  return r;
}

// The part `rect` (in the layer's pixels) of `layer`, whose world's pixel (0, 0) lies at
// (`at`.left, `at`.top) of the layer, in the world's own bytes, its origin where the part starts.
PF_LayerDef viewOf(const PF_LayerDef& layer, const PF_LRect& rect, const PF_LRect& at) {
  PF_LayerDef view = layer;
  auto* base = reinterpret_cast<std::uint8_t*>(layer.data);
  if (base != nullptr) {
    // For example, a world placed at layer point (100,50) with rowbytes 4096 and 4-byte pixels,
    // asked for a rect starting at (110,60), starts 10*4096 + 10*4 = 41000 bytes in. rowbytes is
    // kept, so the view steps through the parent's rows.
    base += static_cast<std::size_t>(rect.top - at.top) * static_cast<std::size_t>(layer.rowbytes) +
            static_cast<std::size_t>(rect.left - at.left) *
                static_cast<std::size_t>(bytesPerPixelOf(worldFormat(layer)));
  }
  view.data = reinterpret_cast<PF_PixelPtr>(base);
  view.width = rect.right - rect.left;
  view.height = rect.bottom - rect.top;
  view.extent_hint = {0, 0, view.width, view.height};
  // origin_x and origin_y give the view's position in layer coordinates, while extent_hint is
  // relative to the view itself.
  view.origin_x = rect.left;
  view.origin_y = rect.top;
  return view;
}

}  // namespace

SmartRenderResult SmartRender::run(std::optional<PF_LRect> rect) {
  const double seconds = host_.currentSeconds();
  // Index 0 resolves to the current input layer; with none, the run still goes ahead at 8 bits.
  const PF_LayerDef* input = host_.params().valueAt(0, seconds).layer;
  const PF_PixelFormat format =
      input != nullptr ? worldFormat(*input) : PF_PixelFormat{PF_PixelFormat_ARGB32};
  {
    // Per-run state is cleared before any command is sent, so requests from an earlier run cannot
    // be answered in this one.
    std::lock_guard lock(mutex_);
    requests_.clear();
    checkedOut_.clear();
    views_.clear();
    counts_ = {};
    phase_ = Phase::PreRender;
  }

  SmartRenderResult result;
  PF_PreRenderInput preInput{};
  PF_LRect whole{};
  if (input != nullptr) {
    std::lock_guard lock(mutex_);
    A_long refWidth = 0, refHeight = 0;
    // The whole input, shifted when setInputBounds gave an offset, becomes the default requested
    // rect; with no input it stays all zeros.
    whole = boundsOf(0, *input, &refWidth, &refHeight);
  }
  preInput.output_request.rect = rect.value_or(whole);
  preInput.output_request.field = PF_Field_FRAME;
  preInput.output_request.channel_mask = PF_ChannelMask_ARGB;
  preInput.bitdepth = bitDepth(format);
  preInput.what_gpu = PF_GPU_Framework_NONE;
  PF_PreRenderOutput preOutput{};
  PF_PreRenderExtra preExtra{&preInput, &preOutput, preRenderCallbacks()};
  // The request is saved before the effect receives a pointer to it, so the result shows what was
  // asked for.
  result.outputRequest = preInput.output_request;
  const CallResult pre = host_.send(PF_Cmd_SMART_PRE_RENDER, nullptr, nullptr, &preExtra);
  result.preRenderErr = pre.err;
  result.hostContextCurrent = pre.hostContextCurrent;
  result.resultRect = preOutput.result_rect;
  result.message = pre.message;

  if (pre.err == PF_Err_NONE) {
    {
      std::lock_guard lock(mutex_);
      phase_ = Phase::Render;
      // The output world is sized from the effect's result_rect, with negative extents clamped to
      // 0, and placed at that rect's corner.
      output_ = World::withFormat(
          format, std::max(0, preOutput.result_rect.right - preOutput.result_rect.left),
          std::max(0, preOutput.result_rect.bottom - preOutput.result_rect.top));
      output_.def().origin_x = preOutput.result_rect.left;
      output_.def().origin_y = preOutput.result_rect.top;
    }
    PF_SmartRenderInput smartInput{};
    smartInput.output_request = preInput.output_request;
    smartInput.bitdepth = preInput.bitdepth;
    // The data the effect left in pre-render is passed unchanged to render.
    smartInput.pre_render_data = preOutput.pre_render_data;
    smartInput.what_gpu = PF_GPU_Framework_NONE;
    PF_SmartRenderExtra smartExtra{&smartInput, smartRenderCallbacks()};
    const CallResult render = host_.send(PF_Cmd_SMART_RENDER, nullptr, nullptr, &smartExtra);
    result.renderErr = render.err;
    if (!render.message.empty()) result.message = render.message;
    // The flag stays true only if it held during both commands.
    result.hostContextCurrent = result.hostContextCurrent && render.hostContextCurrent;
  }
  // What pre-render left for smart render is the effect's to free, through its own function.
  if (preOutput.delete_pre_render_data_func != nullptr && preOutput.pre_render_data != nullptr) {
    // This runs whether or not render was sent, so data from a failed render is still released.
    preOutput.delete_pre_render_data_func(preOutput.pre_render_data);
  }

  std::lock_guard lock(mutex_);
  // Switching to Idle first means any checkout that arrives afterwards is refused.
  phase_ = Phase::Idle;
  for (const auto& [id, request] : requests_) result.layerRequests.push_back(request);
  result.output = std::move(output_);
  // output_ is moved into the result and replaced by an empty world, ready for the next run.
  output_ = World();
  result.counts = counts_;
  return result;
}

void SmartRender::setInputBounds(std::optional<InputBounds> bounds) {
  std::lock_guard lock(mutex_);
  inputBounds_ = bounds;
}

PF_LRect SmartRender::boundsOf(PF_ParamIndex index, const PF_LayerDef& layer, A_long* refWidth,
                               A_long* refHeight) const {
  // Only the input layer takes the overridden bounds: its own size is placed at (x, y), so x 10, y
  // 20 on a 100x50 layer give (10,20,110,70). The reference size comes from the override.
  if (index == 0 && inputBounds_) {
    *refWidth = inputBounds_->refWidth;
    *refHeight = inputBounds_->refHeight;
    return {inputBounds_->x, inputBounds_->y, inputBounds_->x + layer.width,
            inputBounds_->y + layer.height};
  }
  *refWidth = layer.width;
  *refHeight = layer.height;
  return wholeOf(layer);
}

void SmartRender::failCheckout(A_long checkoutId, PF_Err err) {
  std::lock_guard lock(mutex_);
  checkoutFailures_[checkoutId] = err;
}

void SmartRender::failOutput(PF_Err err) {
  std::lock_guard lock(mutex_);
  outputFailure_ = err;
}

void SmartRender::clearFailures() {
  std::lock_guard lock(mutex_);
  checkoutFailures_.clear();
  outputFailure_ = PF_Err_NONE;
}

PF_Err SmartRender::checkoutLayer(PF_ParamIndex index, A_long checkoutId,
                                  const PF_RenderRequest* request, PF_CheckoutResult* result) {
  if (request == nullptr || result == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  const ParamStore& params = host_.params();
  // The index must name a declared layer parameter; anything else is refused before the lock is
  // taken.
  if (index < 0 || index >= params.size() || params.declared(index).param_type != PF_Param_LAYER) {
    return PF_Err_BAD_CALLBACK_PARAM;
  }
  // The layer is read through ParamStore's own lock before this object's lock is taken.
  const PF_LayerDef* layer = params.valueAt(index, host_.currentSeconds()).layer;
  std::lock_guard lock(mutex_);
  if (phase_ != Phase::PreRender) return PF_Err_BAD_CALLBACK_PARAM;
  *result = {};
  if (layer != nullptr) {
    result->max_result_rect = boundsOf(index, *layer, &result->ref_width, &result->ref_height);
    // result_rect is the request clipped to what the layer offers; with no layer, both rects stay
    // zero but the request is still recorded.
    result->result_rect = intersection(request->rect, result->max_result_rect);
  }
  result->par = {1, 1};
  // A repeated checkout id replaces the earlier request, and the counter still rises.
  requests_[checkoutId] = {index, checkoutId, *request, *result};
  ++counts_.layerRequests;
  return PF_Err_NONE;
}

PF_Err SmartRender::checkoutPixels(A_long checkoutId, PF_EffectWorld** world) {
  if (world == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  *world = nullptr;
  std::lock_guard lock(mutex_);
  const auto request = requests_.find(checkoutId);
  const auto failure = checkoutFailures_.find(checkoutId);
  if (phase_ != Phase::Render || request == requests_.end() || failure != checkoutFailures_.end()) {
    ++counts_.refusedCheckouts;
    // An armed failure for the id takes precedence over the generic refusal, even outside render;
    // both count as refused.
    return failure != checkoutFailures_.end() ? failure->second : PF_Err_BAD_CALLBACK_PARAM;
  }
  const PF_LayerDef* layer =
      host_.params().valueAt(request->second.index, host_.currentSeconds()).layer;
  const PF_LRect& area = request->second.result.result_rect;
  // A missing layer or an empty result_rect still succeeds, with *world left null.
  if (layer != nullptr && area.right > area.left) {
    views_.push_back(viewOf(*layer, area, request->second.result.max_result_rect));
    *world = &views_.back();
  }
  // Checkouts are counted per id, so a second checkout of one id needs a second checkin.
  ++checkedOut_[checkoutId];
  ++counts_.checkouts;
  return PF_Err_NONE;
}

PF_Err SmartRender::checkin(A_long checkoutId) {
  std::lock_guard lock(mutex_);
  const auto held = checkedOut_.find(checkoutId);
  // A checkin with no outstanding checkout for its id is refused and counted as stray.
  if (held == checkedOut_.end() || held->second == 0) {
    ++counts_.strayCheckins;
    return PF_Err_BAD_CALLBACK_PARAM;
  }
  --held->second;
  ++counts_.checkins;
  return PF_Err_NONE;
}

PF_Err SmartRender::checkoutOutput(PF_EffectWorld** world) {
  if (world == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  *world = nullptr;
  std::lock_guard lock(mutex_);
  if (phase_ != Phase::Render) return PF_Err_BAD_CALLBACK_PARAM;
  // An armed output failure is returned instead of the world and stays armed until clearFailures.
  if (outputFailure_ != PF_Err_NONE) return outputFailure_;
  *world = &output_.def();
  ++counts_.outputCheckouts;
  return PF_Err_NONE;
}

}  // namespace ostra::hostsim
