// `quellon bench --threads N`: one look rendered by N of the host's threads at once, the host
// rendering several frames side by side as the module declares it may. Frames per second over all
// threads, the median frame, and the resident memory each render thread adds.
#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/measurement.h"

namespace ostra::cli {

struct ThreadedRun {
  int threads = 0;
  int framesPerThread = 0;
  double wallMs = 0;              // from the first timed frame sent to the last one back
  double medianFrameMs = 0;       // of every timed frame, each as its thread saw it
  double memoryPerThreadMiB = 0;  // resident memory the warm-up frames added, per thread
  double residentMiB = 0;         // after the warm-up frames
  double framesPerSecond() const {
    return wallMs > 0 ? threads * framesPerThread / (wallMs / 1000) : 0;
  }
};

struct ThreadedFigures {
  std::string look;
  int width = 0;
  int height = 0;
  std::string loadBefore;  // /proc/loadavg's three figures
  std::string loadAfter;
  std::vector<ThreadedRun> runs;
};

// For each count in `threads`, a fresh load of the module: every thread renders one untimed
// frame (its context, renderer and frame are made), then `frames` timed ones, all at once.
// Throws std::runtime_error when a Render fails or the module does not render side by side.
ThreadedFigures measureThreadedRendering(const std::string& modulePath, const Look& look, int width,
                                         int height, const std::vector<int>& threads, int frames);

void printThreaded(const ThreadedFigures& figures, std::ostream& out);
nlohmann::json toJson(const ThreadedFigures& figures);

}  // namespace ostra::cli
