// The process-wide contexts: the shared one and the table of per-thread ones.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "plugin/gpu/gl_context.h"
#include "plugin/gpu/thread_end_release.h"
#include "plugin/gpu/window_thread.h"

namespace Kestrix::Bevel {
namespace {

HiddenGLContext* shared = nullptr;
std::map<int32_t, HiddenGLContext*> threadContexts;
std::recursive_mutex tableLock;
std::atomic<int32_t> slotCounter{0};
thread_local int32_t threadSlot = -1;

}  // namespace

void createSharedContext() {
  std::lock_guard<std::recursive_mutex> lock(tableLock);
  // Made once, on first need, and kept until Global Setdown.
  if (shared) return;
  shared = new HiddenGLContext(nullptr);
}

HiddenGLContext* sharedContext() {
  std::lock_guard<std::recursive_mutex> lock(tableLock);
  return shared;
}

int32_t currentThreadSlot() { return threadSlot; }

HiddenGLContext* threadContext() {
  std::lock_guard<std::recursive_mutex> lock(tableLock);
  if (threadSlot == -1) threadSlot = slotCounter.fetch_add(1);
  auto found = threadContexts.find(threadSlot);
  if (found != threadContexts.end()) return found->second;
  // A thread whose first context failed keeps its slot and tries again on its next Render; a
  // shared context that failed is tried again with it.
  createSharedContext();
  auto context = std::make_unique<HiddenGLContext>(shared);
  threadContexts.emplace(threadSlot, context.get());
  return context.release();
}

void destroyAllContexts() {
  std::lock_guard<std::recursive_mutex> lock(tableLock);
  // A context goes on whichever thread calls this, whether or not the thread that rendered with it
  // still runs: no window of ours belongs to a rendering thread.
  for (auto& [slot, context] : threadContexts) delete context;
  threadContexts.clear();
  delete shared;
  shared = nullptr;
  // Every window is gone, and the thread that made them can go too; no thread's end has a
  // context of ours to release.
  stopWindowThread();
  forgetThreadEndReleases();
}

}  // namespace Kestrix::Bevel
