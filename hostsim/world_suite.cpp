#include "hostsim/world_suite.h"

#include "hostsim/current_host.h"
#include "hostsim/host.h"
#include "hostsim/unserved.h"
#include "hostsim/world.h"

namespace ostra::hostsim {
namespace {

// A record whose format slot names no depth this host makes is no world of this host's.
PF_Err getPixelFormat(const PF_EffectWorld* world, PF_PixelFormat* format) {
  if (format == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  *format = PF_PixelFormat_INVALID;
  const PF_Err refused = detail::withCurrentHost(
      PF_Err_NONE, [](Host& host) { return host.callbackFaults().next("PF_GetPixelFormat"); });
  if (refused != PF_Err_NONE) return refused;
  if (world == nullptr || bytesPerPixelOf(worldFormat(*world)) == 0) {
    return PF_Err_BAD_CALLBACK_PARAM;
  }
  *format = worldFormat(*world);
  return PF_Err_NONE;
}

}  // namespace

const PF_WorldSuite2& worldSuite() {
  static const PF_WorldSuite2 suite = [] {
    PF_WorldSuite2 served{};
    served.PF_GetPixelFormat = getPixelFormat;
    return withTraps(served);
  }();
  return suite;
}

}  // namespace ostra::hostsim
