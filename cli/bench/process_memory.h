// This process's resident memory, for the benchmark's memory figures.
#pragma once

#include <cstdint>

namespace ostra::cli {

struct ResidentMemory {
  int64_t currentKiB = -1;  // -1 where the system does not say
  int64_t peakKiB = -1;
};

ResidentMemory residentMemory();

// Starts the peak over from the current resident memory, so that a later peak is that of what
// ran since (a look's frames, not the references measured before them).
void resetPeakMemory();

// Page faults this process has taken that needed no disk (fresh memory touched for the first
// time, mostly); -1 where the system does not say.
int64_t minorPageFaults();

}  // namespace ostra::cli
