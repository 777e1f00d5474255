/*
 * Keeps an effect's memory as handles. Each allocation is a zeroed C-heap block owned by a map,
 * keyed by the address of the block's pointer field, and that address is itself the handle. Every
 * public HandleHeap method takes the one mutex, and find counts each lookup of a handle the map
 * does not hold. The suite's functions reach the heap of whichever Host is current. New and lock
 * first ask that Host's callback faults whether to refuse, while unlock and dispose are never
 * refused.
 */
#include "hostsim/handle_suite.h"

#include <cstdlib>
#include <limits>

#include "hostsim/current_host.h"
#include "hostsim/host.h"
#include "hostsim/unserved.h"

namespace ostra::hostsim {

HandleHeap::Block::~Block() { std::free(bytes); }

HandleHeap::~HandleHeap() = default;

PF_Handle HandleHeap::allocate(A_u_longlong size) {
  std::lock_guard lock(mutex_);
  // A requested failure is used up by the very next call, whatever its size, and leaves blocks_
  // untouched.
  if (failNext_) {
    failNext_ = false;
    return nullptr;
  }
  if (size > static_cast<A_u_longlong>(std::numeric_limits<std::ptrdiff_t>::max())) return nullptr;
  // At least one byte, so that even an empty handle locks to a pointer of its own.
  auto block = std::make_unique<Block>();
  block->bytes = std::calloc(size > 0 ? static_cast<std::size_t>(size) : 1, 1);
  if (block->bytes == nullptr) return nullptr;
  block->size = size;
  // Dereferencing the handle once gives the same pointer that lock returns.
  PF_Handle handle = &block->bytes;
  blocks_.emplace(handle, std::move(block));
  return handle;
}

void* HandleHeap::lock(PF_Handle handle) {
  std::lock_guard lock(mutex_);
  Block* block = find(handle);
  return block != nullptr ? block->bytes : nullptr;
}

void HandleHeap::unlock(PF_Handle handle) {
  std::lock_guard lock(mutex_);
  // No per-handle lock state is kept; the lookup only counts a stray call for a handle not held.
  find(handle);
}

void HandleHeap::dispose(PF_Handle handle) {
  std::lock_guard lock(mutex_);
  // Erasing destroys the Block, whose destructor frees the bytes. An unknown handle is counted as
  // stray and nothing else happens.
  if (find(handle) != nullptr) blocks_.erase(handle);
}

A_u_longlong HandleHeap::size(PF_Handle handle) const {
  std::lock_guard lock(mutex_);
  const Block* block = find(handle);
  return block != nullptr ? block->size : 0;
}

void HandleHeap::failNextAllocation() {
  std::lock_guard lock(mutex_);
  failNext_ = true;
}

int HandleHeap::live() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(blocks_.size());
}

int HandleHeap::strayCalls() const {
  std::lock_guard lock(mutex_);
  return strayCalls_;
}

HandleHeap::Block* HandleHeap::find(PF_Handle handle) const {
  const auto found = blocks_.find(handle);
  if (found == blocks_.end()) {
    // strayCalls_ is mutable, so the const size() also counts its stray lookups. Every caller
    // already holds mutex_.
    ++strayCalls_;
    return nullptr;
  }
  return found->second.get();
}

namespace {

// Runs `use` on the current Host's heap; does nothing when there is no Host.
template <class Use>
void withHeap(Use&& use) {
  detail::withCurrentHost(0, [&](Host& host) {
    use(host.handleHeap());
    return 0;
  });
}

// Whether the current Host's counted callback `what` refuses (then it answers null).
bool refused(const char* what) {
  bool refuses = false;
  detail::withCurrentHost(0, [&](Host& host) {
    // Any error from the fault schedule for `what` counts as a refusal. The error itself is not
    // passed on, and the caller answers null instead.
    refuses = host.callbackFaults().next(what) != PF_Err_NONE;
    return 0;
  });
  return refuses;
}

PF_Handle newHandle(A_u_longlong size) {
  // A refusal returns before the heap is reached, so a pending failNextAllocation stays set for a
  // later call.
  if (refused("host_new_handle")) return nullptr;
  PF_Handle handle = nullptr;
  withHeap([&](HandleHeap& heap) { handle = heap.allocate(size); });
  return handle;
}

void* lockHandle(PF_Handle handle) {
  if (refused("host_lock_handle")) return nullptr;
  void* bytes = nullptr;
  withHeap([&](HandleHeap& heap) { bytes = heap.lock(handle); });
  return bytes;
}

void unlockHandle(PF_Handle handle) {
  withHeap([&](HandleHeap& heap) { heap.unlock(handle); });
}

void disposeHandle(PF_Handle handle) {
  withHeap([&](HandleHeap& heap) { heap.dispose(handle); });
}

}  // namespace

const PF_HandleSuite1& handleSuite() {
  // Built once on first use under the static-local initialisation rule; every call returns the
  // same table.
  static const PF_HandleSuite1 suite = [] {
    PF_HandleSuite1 served{};
    served.host_new_handle = newHandle;
    served.host_lock_handle = lockHandle;
    served.host_unlock_handle = unlockHandle;
    served.host_dispose_handle = disposeHandle;
    return withTraps(served);
  }();
  return suite;
}

}  // namespace ostra::hostsim
