/*
 * Makes and hands out the host's WGL contexts. The constructor registers one window class and
 * makes the first context. take hands out the first free index or grows the pool, and Lease pairs
 * take with giveBack. Windows and their DCs are made and destroyed through windowThread_, while
 * pixel formats and contexts are set on the calling thread. contexts_ and held_ grow together
 * under mutex_, and release nulls each handle it frees, so a half-made Context can be released
 * too.
 */
#include "hostsim/host_gl_context.h"

#include <stdexcept>
#include <string>

namespace ostra::hostsim {
namespace {

// One Host lives at a time, so one class name serves them all.
constexpr const char* kClassName = "OstraHostSimGLWindow";

[[noreturn]] void fail(const char* call) {
  throw std::runtime_error(std::string("host GL context: ") + call + " failed");
}

}  // namespace

HostGLContexts::HostGLContexts() {
  try {
    instance_ = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // Each window's DC is kept with its context: a DC of its own, not one from the common cache.
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance_;
    windowClass.lpszClassName = kClassName;
    if (RegisterClassExA(&windowClass) == 0) fail("RegisterClassExA");
    classRegistered_ = true;
    first_ = make();
    contexts_.push_back(first_);
    held_.push_back(false);
  } catch (...) {
    // If RegisterClassExA itself failed, there is nothing to unregister.
    if (classRegistered_) UnregisterClassA(kClassName, instance_);
    throw;
  }
}

HostGLContexts::~HostGLContexts() {
  // Windows go first, since Win32 refuses to unregister a class that still has windows.
  for (Context& context : contexts_) release(context);
  UnregisterClassA(kClassName, instance_);
}

HostGLContexts::Context HostGLContexts::make() {
  Context made;
  try {
    // Never shown: the window exists only to carry a pixel format and a device context.
    windowThread_.run([&] {
      made.window = CreateWindowExA(0, kClassName, "hostsim", 0, 0, 0, 16, 16, nullptr, nullptr,
                                    instance_, nullptr);
      if (made.window == nullptr) fail("CreateWindowExA");
      made.dc = GetDC(made.window);
      if (made.dc == nullptr) fail("GetDC");
    });

    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof(format);
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 32;
    format.cDepthBits = 16;
    format.iLayerType = PFD_MAIN_PLANE;
    // ChoosePixelFormat returns the closest supported format's 1-based index, or 0 when there is
    // none.
    const int chosen = ChoosePixelFormat(made.dc, &format);
    if (chosen == 0) fail("ChoosePixelFormat");
    if (!SetPixelFormat(made.dc, chosen, &format)) fail("SetPixelFormat");

    made.context = wglCreateContext(made.dc);
    if (made.context == nullptr) fail("wglCreateContext");
  } catch (...) {
    // Handles not yet made are null, and release skips those.
    release(made);
    throw;
  }
  return made;
}

// Each handle is released once, newest first, and forgotten.
void HostGLContexts::release(Context& context) {
  if (context.context != nullptr) {
    // A context current on this thread is let go before it is deleted.
    if (wglGetCurrentContext() == context.context) wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context.context);
    context.context = nullptr;
  }
  // A Context with no window and no DC needs no trip to the window thread.
  if (context.dc == nullptr && context.window == nullptr) return;
  windowThread_.run([&] {
    if (context.dc != nullptr) {
      ReleaseDC(context.window, context.dc);
      context.dc = nullptr;
    }
    if (context.window != nullptr) {
      DestroyWindow(context.window);
      context.window = nullptr;
    }
  });
}

std::size_t HostGLContexts::take() {
  std::lock_guard lock(mutex_);
  // Linear scan for a free slot: with held_ = {true, false}, index 1 is taken.
  for (std::size_t i = 0; i < held_.size(); ++i) {
    if (!held_[i]) {
      held_[i] = true;
      return i;
    }
  }
  // If make throws, neither vector has grown, so contexts_ and held_ stay the same length.
  contexts_.push_back(make());
  held_.push_back(true);
  return contexts_.size() - 1;
}

std::vector<HGLRC> HostGLContexts::all() const {
  std::lock_guard lock(mutex_);
  std::vector<HGLRC> contexts;
  for (const Context& context : contexts_) contexts.push_back(context.context);
  return contexts;
}

void HostGLContexts::giveBack(std::size_t index) {
  std::lock_guard lock(mutex_);
  held_[index] = false;
}

HostGLContexts::Lease::Lease(HostGLContexts& owner) : owner_(owner), index_(owner.take()) {
  // Copied under the lock because a concurrent take may grow contexts_ and move its elements.
  std::lock_guard lock(owner_.mutex_);
  context_ = owner_.contexts_[index_];
}

HostGLContexts::Lease::~Lease() { owner_.giveBack(index_); }

}  // namespace ostra::hostsim
