// Faults arranged in the driver's answers to the module's GL checks, for tests that sweep every
// failure of a frame.
#include "platform/gl_faults.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/control.h"

namespace ostra::platform {
namespace {

struct Faults {
  std::mutex mutex;
  int64_t checks = 0;
  int64_t failAt = 0;  // the check count that fails; 0: none
  GlFault fault = GlFault::None;
  uint64_t largestAllocation = 0;  // 0: no limit
  uint64_t largestAsked = 0;       // the largest allocation checked
  int64_t refused = 0;             // allocations refused for the limit
  std::vector<GlCheck> log;
};

Faults& faults() {
  static Faults instance;
  return instance;
}

// The fault a check of `check` naturally meets.
GlFault naturalFault(GlCheck check) {
  switch (check) {
    case GlCheck::Framebuffer:
      return GlFault::IncompleteFramebuffer;
    case GlCheck::Build:
      return GlFault::BuildFailure;
    default:
      return GlFault::OutOfMemory;
  }
}

}  // namespace

GlFault injectedGlFault(GlCheck check, uint64_t bytes) {
  Faults& f = faults();
  std::lock_guard lock(f.mutex);
  ++f.checks;
  f.log.push_back(check);
  if (f.failAt != 0 && f.checks == f.failAt) {
    return f.fault == GlFault::None ? naturalFault(check) : f.fault;
  }
  if (check == GlCheck::Allocation) f.largestAsked = std::max(f.largestAsked, bytes);
  if (check == GlCheck::Allocation && f.largestAllocation != 0 && bytes > f.largestAllocation) {
    ++f.refused;
    return GlFault::OutOfMemory;
  }
  return GlFault::None;
}

void failGlCheck(int64_t nth, GlFault fault) {
  Faults& f = faults();
  std::lock_guard lock(f.mutex);
  f.failAt = nth > 0 ? f.checks + nth : 0;
  f.fault = fault;
}

void limitGlAllocations(uint64_t bytes) {
  Faults& f = faults();
  std::lock_guard lock(f.mutex);
  f.largestAllocation = bytes;
}

GlAllocations glAllocations() {
  Faults& f = faults();
  std::lock_guard lock(f.mutex);
  return {f.largestAsked, f.refused};
}

std::vector<GlCheck> glChecks() {
  Faults& f = faults();
  std::lock_guard lock(f.mutex);
  return f.log;
}

void resetGlFaults() {
  Faults& f = faults();
  std::lock_guard lock(f.mutex);
  f.failAt = 0;
  f.fault = GlFault::None;
  f.largestAllocation = 0;
  f.largestAsked = 0;
  f.refused = 0;
  f.log.clear();
}

}  // namespace ostra::platform
