/*
 * Counts callbacks under one mutex. failNth turns a relative position into an absolute count
 * target, and next fails the single call that reaches it.
 */
#include "hostsim/callback_faults.h"

namespace ostra::hostsim {

void CallbackFaults::failNth(int nth, PF_Err err) {
  std::lock_guard lock(mutex_);
  // For example, with 10 calls counted so far, failNth(2) makes the 12th call fail.
  failAt_ = nth > 0 ? count_ + nth : 0;
  err_ = err;
}

PF_Err CallbackFaults::next(const char* what) {
  std::lock_guard lock(mutex_);
  ++count_;
  log_.emplace_back(what);
  if (failAt_ != 0 && count_ == failAt_) {
    // Disarmed once it fires, so only one call fails for each failNth.
    failAt_ = 0;
    return err_;
  }
  return PF_Err_NONE;
}

std::vector<std::string> CallbackFaults::log() const {
  std::lock_guard lock(mutex_);
  return log_;
}

void CallbackFaults::clearLog() {
  std::lock_guard lock(mutex_);
  log_.clear();
}

}  // namespace ostra::hostsim
