/*
 * Keeps the panel colour behind a mutex in AppLook and serves it through the App suite's
 * PF_AppGetBgColor, which reads it from the current Host. That is the only entry this file fills
 * in.
 */
#include "hostsim/app_suite.h"

#include "hostsim/current_host.h"
#include "hostsim/host.h"
#include "hostsim/unserved.h"

namespace ostra::hostsim {

void AppLook::setPanelColor(const PF_App_Color& color) {
  std::lock_guard lock(mutex_);
  panel_ = color;
}

PF_App_Color AppLook::panelColor() const {
  std::lock_guard lock(mutex_);
  return panel_;
}

namespace {

PF_Err appGetBgColor(PF_App_Color* color) {
  // Checked before the Host lookup, so a null pointer fails with BAD_CALLBACK_PARAM even when no
  // Host exists.
  if (color == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  return detail::withCurrentHost(PF_Err_INVALID_CALLBACK, [&](Host& host) {
    *color = host.appLook().panelColor();
    return PF_Err_NONE;
  });
}

}  // namespace

const PFAppSuite4& appSuite() {
  static const PFAppSuite4 suite = [] {
    PFAppSuite4 served{};
    served.PF_AppGetBgColor = appGetBgColor;
    return withTraps(served);
  }();
  return suite;
}

}  // namespace ostra::hostsim
