/*
 * Records the effect's requests to redraw a parameter's interface, received through the Param
 * Utils suite. The suite's one function finds the current Host and passes the call to that Host's
 * ParamUIUpdates. ParamUIUpdates checks the effect reference and keeps a copy of each accepted
 * record under its mutex.
 */
#include "hostsim/param_utils_suite.h"

#include "hostsim/current_host.h"
#include "hostsim/host.h"
#include "hostsim/unserved.h"

namespace ostra::hostsim {

PF_Err ParamUIUpdates::update(PF_ProgPtr effectRef, PF_ParamIndex index,
                              const PF_ParamDef* record) {
  // These checks read only the reference fixed at construction, so they run before the lock is
  // taken.
  if (effectRef != effectRef_ || index < 0 || record == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  std::lock_guard lock(mutex_);
  updates_.push_back({index, *record});
  return PF_Err_NONE;
}

std::vector<ParamUIUpdate> ParamUIUpdates::updates() const {
  std::lock_guard lock(mutex_);
  return updates_;
}

void ParamUIUpdates::clear() {
  std::lock_guard lock(mutex_);
  updates_.clear();
}

namespace {

PF_Err updateParamUI(PF_ProgPtr effectRef, PF_ParamIndex index, const PF_ParamDef* record) {
  // With no current Host the call returns PF_Err_INVALID_CALLBACK and nothing is recorded.
  return detail::withCurrentHost(PF_Err_INVALID_CALLBACK, [&](Host& host) {
    return host.paramUIUpdates().update(effectRef, index, record);
  });
}

}  // namespace

const PF_ParamUtilsSuite3& paramUtilsSuite() {
  // Built once on first use, so every caller receives the same suite object.
  static const PF_ParamUtilsSuite3 suite = [] {
    PF_ParamUtilsSuite3 served{};
    served.PF_UpdateParamUI = updateParamUI;
    return withTraps(served);
  }();
  return suite;
}

}  // namespace ostra::hostsim
