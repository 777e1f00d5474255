// The downsampling of the command being served on this thread: the host hands point values to
// that command in its layer's delivered pixels, each axis scaled by its own factor.
#pragma once

#include "AE_Effect.h"

namespace ostra::hostsim {

struct PointScale {
  double x = 1;
  double y = 1;
};

// The factors as a scale; one that is no scale (a zero part) counts as full resolution.
PointScale pointScaleOf(const PF_RationalScale& x, const PF_RationalScale& y);

// Sets the calling thread's scale for the length of a command, and puts the previous one back.
class CallScaleScope {
 public:
  explicit CallScaleScope(const PointScale& scale);
  ~CallScaleScope();
  CallScaleScope(const CallScaleScope&) = delete;
  CallScaleScope& operator=(const CallScaleScope&) = delete;

 private:
  PointScale previous_;
};

// The scale of the command this thread serves; full resolution outside a command.
PointScale callPointScale();

}  // namespace ostra::hostsim
