// One look measured at one size: warm frame times, the GPU time of each pass, memory.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "bench/pass_times.h"
#include "bench/process_memory.h"

namespace ostra::cli {

struct Look {
  std::string name;
  std::vector<std::string> sets;  // NAME=VALUE, as quellon params names them
};

// The looks every run measures.
const std::vector<Look>& benchLooks();

struct Measurement {
  std::string look;
  std::string group;  // "frame", "scrub", "pixels", "same image" or "bevel end"
  int width = 0;      // the layer's full size
  int height = 0;
  int downsample = 1;
  double firstMs = 0;                // the look's first frame (programs built on first use)
  std::vector<double> frameMs;       // warm frames, timers off
  PassTimes passes;                  // medians of the timed frames
  std::vector<double> ownOverheads;  // each timed frame's time over the sum of its own passes
  // A warm frame rendered just before each timed frame, over the sum of that frame's passes.
  std::vector<double> pairedOverheads;
  ResidentMemory firstFrame;      // its peak: since the look began, through its first frame
  ResidentMemory afterFirst;      // after the first warm frame
  ResidentMemory atEnd;           // its peak: over the warm frames, where the system can say
  double pageFaultsPerFrame = 0;  // minor page faults of a warm frame, on average

  double megapixels() const { return width * double(height) / 1e6; }
  double medianMs() const;
  double minMs() const;
  double maxMs() const;
  double passSumMs() const;  // of the finished pass times
  double querySumMs() const;
  // The median of pairedOverheads: a warm frame against passes timed a frame later, so that the
  // machine's speed drifting over the look's frames falls on both.
  double overhead() const;
  // The median of ownOverheads: what a frame spends outside its passes, measured within the
  // frame, unmoved by the machine's speed drifting between the warm and the timed frames.
  double ownOverhead() const;
  // The most resident memory of the look, its first frame (with what the look before still
  // held) included.
  int64_t peakKiB() const { return std::max(firstFrame.peakKiB, atEnd.peakKiB); }
};

}  // namespace ostra::cli
