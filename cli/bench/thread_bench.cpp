/*
 * Measures the module while several threads send Render at once through one shared host, each into
 * its own output. measureThreadedRendering calls measureOnce for each thread count, and each call
 * loads a fresh FrameRenderer. Within a run, every thread renders one warm frame and waits at a
 * latch, then all are released together. Wall time runs from the release to the last join, and the
 * median frame comes from all threads' frames pooled. Memory per thread is the growth in resident
 * memory across the warm frames, split evenly, and the load average is read before and after all
 * the runs.
 */
#include "bench/thread_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <latch>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "bench/process_memory.h"
#include "frame_renderer.h"
#include "param_values.h"
#include "sample_art.h"

namespace ostra::cli {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Reads the 1-, 5- and 15-minute averages; where /proc/loadavg cannot be read, the result is
// "unknown".
std::string loadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return file ? one + " " + five + " " + fifteen : "unknown";
}

// What one thread sends: its own output, in data and records over the shared input layer.
struct Sender {
  // `in` is a copy of the host's in data, so each sender can set its own size without touching the
  // others.
  Sender(hostsim::Host& host, const hostsim::World& input)
      : output(input.width(), input.height()), in(host.inData()) {
    in.width = input.width();
    in.height = input.height();
    records = host.params().arrayAt(0, &input.def());
  }
  double render(hostsim::Host& host) {
    const auto start = Clock::now();
    const hostsim::CallResult result = host.sendRender(in, records.data(), &output.def());
    // A call also counts as failed when the result says the host context was not current, even if
    // it returned no error.
    if (result.err != PF_Err_NONE || !result.hostContextCurrent) {
      throw std::runtime_error("Render failed with error " + std::to_string(result.err));
    }
    return msSince(start);
  }

  hostsim::World output;
  PF_InData in;
  hostsim::ParamArray records;
  std::vector<double> frameMs;
  std::exception_ptr failure;
};

ThreadedRun measureOnce(const std::string& modulePath, const Look& look, int width, int height,
                        int threads, int frames) {
  // A fresh renderer for each thread count, so one run's state does not carry into the next.
  FrameRenderer renderer(modulePath);
  hostsim::Host& host = renderer.host();
  host.setMultiFrameRendering(true);
  if (!host.rendersConcurrently()) {
    throw std::runtime_error("the module does not declare threaded rendering");
  }
  hostsim::ParamStore& params = renderer.params();
  params.resetValues();
  for (const std::string& set : look.sets) applyAssignment(params, set);
  const hostsim::World input = toWorld(sampleArtwork(width, height));
  params.setInputLayer(nullptr, width, height);  // default points are placed on this layer
  std::vector<std::unique_ptr<Sender>> senders;
  for (int i = 0; i < threads; ++i) senders.push_back(std::make_unique<Sender>(host, input));

  ThreadedRun run;
  run.threads = threads;
  run.framesPerThread = frames;
  // Read before any warm frame, so `after - before` covers what the threads' first renders
  // allocated.
  const int64_t before = residentMemory().currentKiB;
  std::latch warmed(threads);
  std::latch go(1);
  std::vector<std::thread> workers;
  for (const auto& sender : senders) {
    workers.emplace_back([&, s = sender.get()] {
      try {
        s->render(host);
      } catch (...) {
        s->failure = std::current_exception();
      }
      warmed.count_down();
      // Every thread is held here until all are warm, so the timed frames start together.
      go.wait();
      try {
        for (int frame = 0; frame < frames && !s->failure; ++frame) {
          s->frameMs.push_back(s->render(host));
        }
      } catch (...) {
        s->failure = std::current_exception();
      }
    });
  }
  warmed.wait();
  const int64_t after = residentMemory().currentKiB;
  // The clock starts after the warm frames, so wall time covers only the timed frames.
  const auto start = Clock::now();
  go.count_down();
  for (std::thread& worker : workers) worker.join();
  run.wallMs = msSince(start);
  std::vector<double> all;
  for (const auto& sender : senders) {
    // Rethrown only after every thread has joined; the first failing sender's exception is the one
    // reported.
    if (sender->failure) std::rethrow_exception(sender->failure);
    all.insert(all.end(), sender->frameMs.begin(), sender->frameMs.end());
  }
  std::sort(all.begin(), all.end());
  // With an even count this takes the upper of the two middle frames.
  run.medianFrameMs = all.empty() ? 0 : all[all.size() / 2];
  // The warm-up growth is spread evenly over the threads.
  run.memoryPerThreadMiB = (after - before) / 1024.0 / threads;
  run.residentMiB = after / 1024.0;
  return run;
}

std::string fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

ThreadedFigures measureThreadedRendering(const std::string& modulePath, const Look& look, int width,
                                         int height, const std::vector<int>& threads, int frames) {
  ThreadedFigures figures;
  figures.look = look.name;
  figures.width = width;
  figures.height = height;
  figures.loadBefore = loadAverage();
  for (int count : threads) {
    figures.runs.push_back(measureOnce(modulePath, look, width, height, count, frames));
  }
  figures.loadAfter = loadAverage();
  return figures;
}

nlohmann::json toJson(const ThreadedFigures& f) {
  nlohmann::json json = {{"look", f.look},
                         {"width", f.width},
                         {"height", f.height},
                         {"load_average_before", f.loadBefore},
                         {"load_average_after", f.loadAfter}};
  for (const ThreadedRun& r : f.runs) {
    json["runs"].push_back({{"threads", r.threads},
                            {"frames_per_thread", r.framesPerThread},
                            {"frames_per_second", r.framesPerSecond()},
                            {"median_frame_ms", r.medianFrameMs},
                            {"wall_ms", r.wallMs},
                            {"memory_per_thread_mib", r.memoryPerThreadMiB},
                            {"resident_mib", r.residentMiB}});
  }
  return json;
}

void printThreaded(const ThreadedFigures& f, std::ostream& out) {
  out << "\nthreads rendering \"" << f.look << "\" at " << f.width << "x" << f.height
      << " side by side (load average " << f.loadBefore << " before, " << f.loadAfter << " after)\n"
      << "threads  frames/s  median frame ms  wall s  frames  memory per thread MiB  resident "
         "MiB\n";
  for (const ThreadedRun& r : f.runs) {
    char line[160];
    // Widths match the header's columns; the frames column is threads × frames per thread, which
    // equals the frames rendered, since any failure was rethrown above.
    std::snprintf(line, sizeof line, "%-8d %-9s %-16s %-7s %-7d %-22s %s\n", r.threads,
                  fixed(r.framesPerSecond(), 3).c_str(), fixed(r.medianFrameMs, 0).c_str(),
                  fixed(r.wallMs / 1000, 1).c_str(), r.threads * r.framesPerThread,
                  fixed(r.memoryPerThreadMiB, 0).c_str(), fixed(r.residentMiB, 0).c_str());
    out << line;
  }
}

}  // namespace ostra::cli
