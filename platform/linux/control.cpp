// The test control surface over the registry.
#include <algorithm>

#include "platform/control.h"
#include "platform/linux/registry.h"

namespace ostra::platform {

using detail::Registry;
using detail::registry;

void failCall(Call call, int skip) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // Assigning replaces any earlier arming of the same call, and a negative skip counts as 0, so
  // failCall(c, -3) fails the very next c; failNow then uses the arming up.
  r.injections[call] = {true, std::max(skip, 0)};
}

void dropCreateContextExtension(bool dropped) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.createContextDropped = dropped;
}

Counts counts() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // The three live figures are the registry's sizes at this moment; the other three are running
  // totals that reset() leaves as they are.
  return {static_cast<int>(r.contexts.size()),
          static_cast<int>(r.windows.size()),
          static_cast<int>(r.classes.size()),
          r.contextsCreated,
          r.contextsDeleted,
          r.makeCurrentCalls};
}

std::vector<std::string> liveClassNames() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  std::vector<std::string> names;
  for (const auto& windowClass : r.classes) names.push_back(windowClass.name);
  return names;
}

std::vector<ShellCall> shellCalls() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  return r.shellCalls;
}

void reset() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.injections.clear();
  r.createContextDropped = false;
  r.shellCalls.clear();
  // This takes the GL fault table's own mutex while the registry's mutex is still held.
  resetGlFaults();
}

}  // namespace ostra::platform
