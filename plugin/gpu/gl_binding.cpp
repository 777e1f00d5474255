#include "plugin/gpu/gl_binding.h"

#include <glbinding/Binding.h>
#include <glbinding/ContextInfo.h>
#include <glbinding/Meta.h>
#include <glbinding/Version.h>
#include <iostream>

namespace Kestrix::Bevel {
namespace {

// The binding knows every context of ours under this one handle. They all come from one driver
// with one pixel format, so one table of entry points serves them all; a handle per context
// would have the binding grow its tables for a new thread's context while other threads render
// through them. On Linux the binding sees every EGL context as 0 anyway.
constexpr glbinding::ContextHandle kOurContexts = 0;

}  // namespace

void useCurrentGlBinding() {
  // initialize() returns early for a handle it already knows, without switching to it.
  glbinding::Binding::initialize(kOurContexts, false, false);
  glbinding::Binding::useContext(kOurContexts);
}

void startGlBindingAndReport() {
  useCurrentGlBinding();
  // Every entry point at once, while a context is current and before any Render: resolved one by
  // one on first call, each would be written into the shared table by whichever render thread
  // called it first while others read it. Later contexts find them all resolved.
  glbinding::Binding::resolveFunctions();
  std::cout << std::endl;
  std::cout << "OpenGL Version:  " << glbinding::ContextInfo::version().toString() << std::endl;
  std::cout << "OpenGL Vendor:   " << glbinding::ContextInfo::vendor() << std::endl;
  std::cout << "OpenGL Renderer: " << glbinding::ContextInfo::renderer() << std::endl;
  std::cout << "OpenGL Revision: " << glbinding::Meta::glRevision() << " (gl.xml)" << std::endl;
  std::cout << std::endl;
}

}  // namespace Kestrix::Bevel
