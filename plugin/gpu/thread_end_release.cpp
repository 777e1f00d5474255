#include "plugin/gpu/thread_end_release.h"

#if defined(_WIN32)

#include <atomic>
#include <mutex>

namespace Kestrix::Bevel {
namespace {

// A fiber-local slot whose callback Windows runs as each thread that set it ends. Not a C++
// thread_local: under MinGW its destructor may run after the thread's storage has been freed
// (seen under Wine, where it read a stale value and released nothing).
std::mutex slotLock;
std::atomic<DWORD> slot{FLS_OUT_OF_INDEXES};

void WINAPI releaseIfCurrent(void* value) {
  const HGLRC context = static_cast<HGLRC>(value);
  if (context != nullptr && wglGetCurrentContext() == context) wglMakeCurrent(nullptr, nullptr);
}

// The slot's callback must not outlive the module: a module unloaded without Global Setdown
// gives the slot back here.
struct SlotOwner {
  ~SlotOwner() { forgetThreadEndReleases(); }
} slotOwner;

}  // namespace

void releaseAtThreadEnd(HGLRC context) {
  DWORD index = slot.load();
  if (index == FLS_OUT_OF_INDEXES) {
    std::lock_guard lock(slotLock);
    index = slot.load();
    if (index == FLS_OUT_OF_INDEXES) {
      index = FlsAlloc(releaseIfCurrent);
      slot.store(index);
    }
  }
  // Without a slot a thread's end releases nothing, as with a WGL that does not either.
  if (index != FLS_OUT_OF_INDEXES) FlsSetValue(index, context);
}

void forgetThreadEndReleases() {
  std::lock_guard lock(slotLock);
  const DWORD index = slot.exchange(FLS_OUT_OF_INDEXES);
  // Freeing runs the callback for every thread's note, here: a context of ours is not current
  // here by now, so it releases nothing.
  if (index != FLS_OUT_OF_INDEXES) FlsFree(index);
}

}  // namespace Kestrix::Bevel

#else

namespace Kestrix::Bevel {

// The platform releases a context as the thread it is current on ends, as Windows' WGL does.
void releaseAtThreadEnd(HGLRC) {}
void forgetThreadEndReleases() {}

}  // namespace Kestrix::Bevel

#endif
