/*
 * Makes the host's OpenGL context current through WGL and points glbinding at it on construction;
 * the destructor leaves no context current rather than restoring an earlier one.
 */
#include "host_context_scope.h"

#include <glbinding/Binding.h>

#include <stdexcept>

namespace ostra::cli {

HostContextScope::HostContextScope(hostsim::Host& host) {
  if (!wglMakeCurrent(host.hostDC(), host.hostGLContext())) {
    throw std::runtime_error("the host's OpenGL context cannot be made current");
  }
  glbinding::Binding::initialize(glbinding::getCurrentContext(), false, false);
  glbinding::Binding::useContext(glbinding::getCurrentContext());
}

HostContextScope::~HostContextScope() { wglMakeCurrent(nullptr, nullptr); }

}  // namespace ostra::cli
