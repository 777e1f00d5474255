#include "bench/process_memory.h"

#include <fstream>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ostra::cli {

ResidentMemory residentMemory() {
  ResidentMemory memory;
  // Linux reports both in /proc; elsewhere the figures stay unknown.
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") status >> memory.currentKiB;
    if (key == "VmHWM:") status >> memory.peakKiB;
  }
  return memory;
}

void resetPeakMemory(bool releaseFreed) {
#ifdef __GLIBC__
  // glibc keeps freed blocks resident in its heap: what earlier looks and the reference
  // measurements freed would count in this look's figure.
  if (releaseFreed) malloc_trim(0);
#else
  (void)releaseFreed;
#endif
  // Linux resets the peak (VmHWM) to the current figure when "5" is written here; elsewhere, or
  // on an older kernel, the peak stays the process's.
  std::ofstream clearRefs("/proc/self/clear_refs");
  clearRefs << "5";
}

int64_t minorPageFaults() {
#ifdef _WIN32
  return -1;
#else
  rusage usage{};
  return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_minflt : -1;
#endif
}

}  // namespace ostra::cli
