/*
 * Tracks the open event contexts and their drawing references in EventContexts, guarded by one
 * mutex. PF_GetDrawingReference is served from the current Host's EventContexts. A test can arm a
 * single failure, which the next valid lookup consumes.
 */
#include "hostsim/custom_ui_suite.h"

#include "hostsim/current_host.h"
#include "hostsim/host.h"
#include "hostsim/unserved.h"

namespace ostra::hostsim {

void EventContexts::open(PF_ContextH context, DRAWBOT_DrawRef drawRef) {
  std::lock_guard lock(mutex_);
  open_[context] = drawRef;
}

void EventContexts::close(PF_ContextH context) {
  std::lock_guard lock(mutex_);
  open_.erase(context);
}

PF_Err EventContexts::drawingReference(PF_ContextH context, DRAWBOT_DrawRef* drawRef) {
  std::lock_guard lock(mutex_);
  // A null out-pointer is refused before the armed failure is checked, so the failure stays armed.
  if (drawRef == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  *drawRef = nullptr;
  if (nextFailure_ != PF_Err_NONE) {
    const PF_Err err = nextFailure_;
    nextFailure_ = PF_Err_NONE;
    return err;
  }
  const auto found = open_.find(context);
  // A context opened with a null reference fails exactly like one that was never opened.
  if (found == open_.end() || found->second == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  *drawRef = found->second;
  return PF_Err_NONE;
}

void EventContexts::failNextDrawingReference(PF_Err err) {
  std::lock_guard lock(mutex_);
  nextFailure_ = err;
}

namespace {

PF_Err getDrawingReference(const PF_ContextH context, DRAWBOT_DrawRef* drawRef) {
  // Cleared before the Host lookup, so the no-Host case also leaves a null reference.
  if (drawRef != nullptr) *drawRef = nullptr;
  return detail::withCurrentHost(PF_Err_INVALID_CALLBACK, [&](Host& host) {
    return host.eventContexts().drawingReference(context, drawRef);
  });
}

}  // namespace

const PF_EffectCustomUISuite1& customUISuite() {
  static const PF_EffectCustomUISuite1 suite = [] {
    PF_EffectCustomUISuite1 served{};
    served.PF_GetDrawingReference = getDrawingReference;
    return withTraps(served);
  }();
  return suite;
}

}  // namespace ostra::hostsim
