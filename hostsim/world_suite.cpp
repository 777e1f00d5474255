#include "hostsim/world_suite.h"

#include "hostsim/unserved.h"
#include "hostsim/world.h"

namespace ostra::hostsim {
namespace {

// A record whose format slot names no depth this host makes is no world of this host's.
PF_Err getPixelFormat(const PF_EffectWorld* world, PF_PixelFormat* format) {
  if (format == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  *format = PF_PixelFormat_INVALID;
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
