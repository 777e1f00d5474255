/*
 * Keeps one PointScale per thread. Each CallScaleScope saves that value, replaces it, and puts it
 * back when destroyed, so properly nested scopes unwind in order.
 */
#include "hostsim/call_scale.h"

namespace ostra::hostsim {
namespace {

thread_local PointScale current;

double factorOf(const PF_RationalScale& r) {
  // For example {1, 2} gives 0.5, while {0, 5} or {3, 0} gives 1.
  return r.num == 0 || r.den == 0 ? 1.0 : static_cast<double>(r.num) / r.den;
}

}  // namespace

PointScale pointScaleOf(const PF_RationalScale& x, const PF_RationalScale& y) {
  return {factorOf(x), factorOf(y)};
}

CallScaleScope::CallScaleScope(const PointScale& scale) : previous_(current) { current = scale; }

CallScaleScope::~CallScaleScope() { current = previous_; }

PointScale callPointScale() { return current; }

}  // namespace ostra::hostsim
