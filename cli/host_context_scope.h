// The host's own OpenGL context current on this thread for a scope, with the binding switched
// to it, and no context current after it.
#pragma once

#include "hostsim/host.h"

namespace ostra::cli {

class HostContextScope {
 public:
  // Throws std::runtime_error when the context cannot be made current.
  explicit HostContextScope(hostsim::Host& host);
  ~HostContextScope();
  HostContextScope(const HostContextScope&) = delete;
  HostContextScope& operator=(const HostContextScope&) = delete;
};

}  // namespace ostra::cli
