// The host's smart render protocol, run on the effect as the host runs it for an effect that
// declares it: pre-render with the output's request, then smart render with the layers
// pre-render asked for, all at the input layer's depth. Every request, pixel checkout and
// checkin is counted, so that a test sees whether each checkout was checked in.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "AE_Effect.h"
#include "hostsim/world.h"

namespace ostra::hostsim {

class Host;

struct SmartRenderCounts {
  int layerRequests = 0;     // checkout_layer calls answered in pre-render
  int checkouts = 0;         // checkout_layer_pixels calls that succeeded
  int refusedCheckouts = 0;  // pixel checkouts refused: not asked for, out of turn, or arranged
  int checkins = 0;          // checkin_layer_pixels calls that matched a checkout
  int strayCheckins = 0;     // checkins of nothing checked out
  int outputCheckouts = 0;
  int outstanding() const { return checkouts - checkins; }
};

// What pre-render asked for under one checkout id.
struct LayerRequest {
  PF_ParamIndex index = 0;
  A_long checkoutId = 0;
  PF_RenderRequest request{};
  PF_CheckoutResult result{};
};

struct SmartRenderResult {
  PF_Err preRenderErr = PF_Err_NONE;
  // None when pre-render failed and smart render was not sent.
  std::optional<PF_Err> renderErr;
  // Both commands left current what the host had made current.
  bool hostContextCurrent = true;
  PF_RenderRequest outputRequest{};
  PF_LRect resultRect{};  // the output's area, as pre-render gave it
  std::vector<LayerRequest> layerRequests;
  World output;  // at resultRect's size and the input's depth, as the effect left it
  SmartRenderCounts counts;
  // What the effect asked the host to show the user, from whichever command failed.
  std::string message;

  PF_Err err() const { return preRenderErr != PF_Err_NONE ? preRenderErr : renderErr.value_or(0); }
};

// Where the input layer's pixels lie in the layer: an effect before this one may have grown its
// buffer beyond the layer (a glow, a shadow), so that pixel (0, 0) of the world handed over sits
// at (x, y) of the layer, which is itself refWidth x refHeight.
struct InputBounds {
  A_long x = 0;
  A_long y = 0;
  A_long refWidth = 0;
  A_long refHeight = 0;
};

// Safe to call back from any thread; one run at a time.
class SmartRender {
 public:
  explicit SmartRender(Host& host) : host_(host) {}

  // Sends PF_Cmd_SMART_PRE_RENDER and, when it succeeds, PF_Cmd_SMART_RENDER, with no `params`
  // or `output` (the effect checks out what it needs). The request covers `rect` (in the layer's
  // pixels; any rectangle, partly or wholly outside the layer too), or all of the input. Layers
  // are the input (index 0) and layer parameters, as the parameter store holds them at in_data's
  // time; their pixels go out at their own depth, each checked-out world with its origin where it
  // lies in the layer.
  SmartRenderResult run(std::optional<PF_LRect> rect = std::nullopt);
  // The input's world as an effect before this one left it (see InputBounds); none: the world is
  // the layer, from its corner.
  void setInputBounds(std::optional<InputBounds> bounds);

  // Until cleared, the pixel checkout of `checkoutId` returns `err`; so does checkout_output
  // with failOutput.
  void failCheckout(A_long checkoutId, PF_Err err);
  void failOutput(PF_Err err);
  void clearFailures();

  // The callbacks the extras' tables lead to.
  PF_Err checkoutLayer(PF_ParamIndex index, A_long checkoutId, const PF_RenderRequest* request,
                       PF_CheckoutResult* result);
  PF_Err checkoutPixels(A_long checkoutId, PF_EffectWorld** world);
  PF_Err checkin(A_long checkoutId);
  PF_Err checkoutOutput(PF_EffectWorld** world);

 private:
  enum class Phase { Idle, PreRender, Render };

  Host& host_;
  std::mutex mutex_;
  Phase phase_ = Phase::Idle;
  std::map<A_long, LayerRequest> requests_;
  std::map<A_long, int> checkedOut_;
  std::deque<PF_LayerDef> views_;  // the records handed out, alive until the next run
  World output_;
  SmartRenderCounts counts_;
  std::map<A_long, PF_Err> checkoutFailures_;
  std::optional<InputBounds> inputBounds_;
  // Where layer `index`'s world lies in its layer, and the layer's own size.
  PF_LRect boundsOf(PF_ParamIndex index, const PF_LayerDef& layer, A_long* refWidth,
                    A_long* refHeight) const;
  PF_Err outputFailure_ = PF_Err_NONE;
};

// The tables the extras point at; each function serves through the current Host.
PF_PreRenderCallbacks* preRenderCallbacks();
PF_SmartRenderCallbacks* smartRenderCallbacks();

}  // namespace ostra::hostsim
