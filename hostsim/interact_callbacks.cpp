/*
 * Builds the interact callback table the host puts in in_data.inter. Each callback goes through
 * withHost, which answers PF_Err_BAD_CALLBACK_PARAM when no Host is current or effect_ref is not
 * that Host's address. Otherwise it forwards to the Host's parameter store or abort poll. Null
 * definition or info pointers are refused before any Host is looked up.
 */
#include "hostsim/interact_callbacks.h"

#include <cstddef>

#include "hostsim/host.h"
#include "hostsim/unserved.h"

namespace ostra::hostsim {
namespace {

// effect_ref is the Host that made the in data; a stale or foreign one is refused rather than
// followed.
template <typename Use>
PF_Err withHost(PF_ProgPtr effect_ref, Use use) {
  return detail::withCurrentHost(PF_Err_BAD_CALLBACK_PARAM, [&](Host& host) -> SPErr {
    // The Host's own address is its effect_ref, so a pointer left over from an earlier Host no
    // longer matches.
    return host.effectRef() == effect_ref ? use(host) : PF_Err_BAD_CALLBACK_PARAM;
  });
}

PF_Err checkout(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long what_time, A_long time_step,
                A_u_long time_scale, PF_ParamDef* param) {
  return withHost(effect_ref, [&](Host& host) {
    // A fault from the schedule is returned as the callback's result, and the store and param are
    // left untouched.
    if (const PF_Err refused = host.callbackFaults().next("checkout_param")) return refused;
    return host.params().checkout(index, what_time, time_step, time_scale, param);
  });
}

PF_Err checkin(PF_ProgPtr effect_ref, PF_ParamDef* param) {
  return withHost(effect_ref, [&](Host& host) { return host.params().checkin(param); });
}

PF_Err addParam(PF_ProgPtr effect_ref, PF_ParamIndex index, PF_ParamDefPtr def) {
  if (def == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  return withHost(effect_ref, [&](Host& host) {
    const PF_Err err = host.params().add(index, *def);
    // Updated only on success, so in_data's count follows the store as Params Setup adds each
    // parameter.
    if (err == PF_Err_NONE) host.inData().num_params = host.params().size();
    return err;
  });
}

PF_Err abortPoll(PF_ProgPtr effect_ref) {
  // Answers PF_Interrupt_CANCEL once the Host's abort threshold is reached, counting this poll
  // either way.
  return withHost(effect_ref, [&](Host& host) { return host.pollAbort(); });
}

PF_Err registerUi(PF_ProgPtr effect_ref, PF_CustomUIInfo* info) {
  if (info == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  return withHost(effect_ref, [&](Host& host) { return host.params().registerUi(*info); });
}

}  // namespace

PF_InteractCallbacks interactCallbacks() {
  PF_InteractCallbacks served{};
  served.checkout_param = checkout;
  served.checkin_param = checkin;
  served.add_param = addParam;
  served.register_ui = registerUi;
  served.abort = abortPoll;
  // The reserved pointers at the end are data the host leaves null.
  return withTraps(served,
                   {{offsetof(PF_InteractCallbacks, reserved_str), sizeof(PF_InteractCallbacks)}});
}

}  // namespace ostra::hostsim
