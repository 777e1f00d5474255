// The host's callbacks that can refuse an effect (a suite acquired, a parameter or a layer
// checked out, a handle made or locked, pixel data, a world's pixel format) are counted, and a
// test can make any one of them refuse, to sweep every host failure a frame can meet. Handing
// back (releases, checkins, unlocks, disposals) never fails and is not counted.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "AE_Effect.h"

namespace ostra::hostsim {

class CallbackFaults {
 public:
  // The `nth` counted callback from now (1 for the next) refuses with `err`; 0 disarms.
  void failNth(int nth, PF_Err err = PF_Err_INTERNAL_STRUCT_DAMAGED);
  // Counts a callback named `what`; the error it must refuse with, or PF_Err_NONE.
  PF_Err next(const char* what);
  // The callbacks counted since the last clearLog(), by name, in order.
  std::vector<std::string> log() const;
  void clearLog();

 private:
  mutable std::mutex mutex_;
  long count_ = 0;
  long failAt_ = 0;  // the count that refuses; 0: none
  PF_Err err_ = PF_Err_NONE;
  std::vector<std::string> log_;
};

}  // namespace ostra::hostsim
