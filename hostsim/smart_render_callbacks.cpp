// The function tables of the smart render extras. Each call finds its Host through effect_ref,
// as the interact callbacks do, and is refused for any other.
#include "hostsim/current_host.h"
#include "hostsim/host.h"
#include "hostsim/smart_render.h"
#include "hostsim/unserved.h"

namespace ostra::hostsim {
namespace {

// `counted`: a callback that can refuse (a checkout), named for the count.
template <typename Use>
PF_Err withSmartRender(PF_ProgPtr effect_ref, Use use, const char* counted = nullptr) {
  // The lambda reaches SmartRender only after two checks, in this order: the caller's host, then
  // any injected fault.
  return detail::withCurrentHost(PF_Err_BAD_CALLBACK_PARAM, [&](Host& host) -> SPErr {
    // A call carrying another effect's effect_ref is refused before any fault is drawn for it.
    if (host.effectRef() != effect_ref) return PF_Err_BAD_CALLBACK_PARAM;
    if (counted != nullptr) {
      // A fault queued under the counted name refuses the call here, so SmartRender never sees it;
      // checkins pass no name and so are never refused this way.
      if (const PF_Err refused = host.callbackFaults().next(counted)) return refused;
    }
    return use(host.smartRender());
  });
}

// The time arguments are dropped: SmartRender receives only the index, checkout id, request and
// result.
PF_Err checkoutLayer(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long checkoutId,
                     const PF_RenderRequest* request, A_long /*what_time*/, A_long /*time_step*/,
                     A_u_long /*time_scale*/, PF_CheckoutResult* result) {
  return withSmartRender(
      effect_ref,
      [&](SmartRender& smart) { return smart.checkoutLayer(index, checkoutId, request, result); },
      "checkout_layer");
}

PF_Err checkoutPixels(PF_ProgPtr effect_ref, A_long checkoutId, PF_EffectWorld** world) {
  // The out-pointer is cleared before any check can refuse the call, so a refused checkout leaves
  // the effect null rather than whatever it held.
  if (world != nullptr) *world = nullptr;
  return withSmartRender(
      effect_ref, [&](SmartRender& smart) { return smart.checkoutPixels(checkoutId, world); },
      "checkout_layer_pixels");
}

PF_Err checkinPixels(PF_ProgPtr effect_ref, A_long checkoutId) {
  return withSmartRender(effect_ref, [&](SmartRender& smart) { return smart.checkin(checkoutId); });
}

PF_Err checkoutOutput(PF_ProgPtr effect_ref, PF_EffectWorld** world) {
  if (world != nullptr) *world = nullptr;
  return withSmartRender(
      effect_ref, [&](SmartRender& smart) { return smart.checkoutOutput(world); },
      "checkout_output");
}

}  // namespace

PF_PreRenderCallbacks* preRenderCallbacks() {
  // Built once, on the first call, and the same table is returned every time; every slot but
  // checkout_layer holds a trap.
  static PF_PreRenderCallbacks table = [] {
    PF_PreRenderCallbacks served{};
    served.checkout_layer = checkoutLayer;
    return withTraps(served);
  }();
  return &table;
}

PF_SmartRenderCallbacks* smartRenderCallbacks() {
  static PF_SmartRenderCallbacks table = [] {
    // Zero-initialised so that every slot left unset is null, which is what withTraps fills with a
    // trap.
    PF_SmartRenderCallbacks served{};
    served.checkout_layer_pixels = checkoutPixels;
    served.checkin_layer_pixels = checkinPixels;
    served.checkout_output = checkoutOutput;
    return withTraps(served);
  }();
  return &table;
}

}  // namespace ostra::hostsim
