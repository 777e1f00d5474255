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
// ran since (a look's frames, not the references measured before them). With `releaseFreed`,
// what the process has freed but its allocator still holds resident is handed back first (a
// look's start only: warm frames would take those pages back as page faults).
void resetPeakMemory(bool releaseFreed = false);

// Page faults this process has taken that needed no disk (fresh memory touched for the first
// time, mostly); -1 where the system does not say.
int64_t minorPageFaults();

}  // namespace ostra::cli
