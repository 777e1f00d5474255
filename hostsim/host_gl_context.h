// The host's own OpenGL contexts on hidden windows, made through the same Win32/WGL calls a
// Windows host makes, so the module always meets a host context it did not create. A context can
// be current on one thread at a time, so a host rendering several frames at once has one for each
// call in flight: a call borrows one that no other call holds, and calls served one at a time all
// get the first. A window goes with the thread that made it, and the calls come on threads that
// end, so the windows are all made and destroyed on a thread of their own, as a host's interface
// thread owns its windows; the contexts are made on the calling threads.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "hostsim/host_thread.h"
#include "platform/win32.h"

namespace ostra::hostsim {

class HostGLContexts {
 public:
  // Registers the windows' class and makes the first context. Throws std::runtime_error naming
  // the call that failed; whatever was made is released.
  HostGLContexts();
  ~HostGLContexts();
  HostGLContexts(const HostGLContexts&) = delete;
  HostGLContexts& operator=(const HostGLContexts&) = delete;

  struct Context {
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
  };

  // One context held for one call: the first one no other lease holds, a new one when every one
  // is held (std::runtime_error when it cannot be made). Given back when the lease goes.
  class Lease {
   public:
    explicit Lease(HostGLContexts& owner);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    HGLRC context() const { return context_.context; }
    HDC dc() const { return context_.dc; }

   private:
    HostGLContexts& owner_;
    std::size_t index_;
    Context context_;
  };

  // The first context: the one every call served one at a time gets.
  const Context& first() const { return first_; }
  // Every context made so far.
  std::vector<HGLRC> all() const;

 private:
  Context make();
  void release(Context& context);
  std::size_t take();
  void giveBack(std::size_t index);

  HostThread windowThread_;  // first made, last gone: it outlives every window
  HINSTANCE instance_ = nullptr;
  bool classRegistered_ = false;
  Context first_;
  mutable std::mutex mutex_;
  std::vector<Context> contexts_;  // first_ at index 0
  std::vector<bool> held_;
};

}  // namespace ostra::hostsim
