#include "bench/bench.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "bench/bench_report.h"
#include "bench/cost_model.h"
#include "bench/distance_transform.h"
#include "bench/look_runner.h"
#include "bench/thread_bench.h"
#include "driver_limits.h"
#include "exit_status.h"
#include "image_files.h"
#include "image_limits.h"
#include "sample_art.h"

namespace ostra::cli {
namespace {

constexpr int kScalingRounds = 3;

std::pair<int, int> parseSize(const std::string& text) {
  const auto x = text.find('x');
  int width = 0, height = 0;
  const char* end = text.data() + text.size();
  const bool ok = x != std::string::npos &&
                  std::from_chars(text.data(), text.data() + x, width).ptr == text.data() + x &&
                  std::from_chars(text.data() + x + 1, end, height).ptr == end && width > 0 &&
                  height > 0 && width <= kLargestWorldSide && height <= kLargestWorldSide;
  if (!ok) {
    throw Refusal("--size wants WxH, each 1 to " + std::to_string(kLargestWorldSide) + ", not \"" +
                  text + "\"");
  }
  return {width, height};
}

double elapsedMs(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The median of three exact transforms of the artwork's mask (alpha at least half).
double distanceTransformMs(int width, int height) {
  const RgbaImage art = sampleArtwork(width, height);
  std::vector<uint8_t> inside(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < inside.size(); ++i) inside[i] = art.rgba[i * 4 + 3] >= 128;
  std::vector<double> times;
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<float> distances = exactDistanceTransform(inside, width, height);
    times.push_back(elapsedMs(start));
    if (distances.size() != inside.size()) throw std::logic_error("distance transform size");
  }
  std::sort(times.begin(), times.end());
  return times[1];
}

std::vector<Look> chosenLooks(const std::vector<std::string>& names) {
  if (names.empty()) return benchLooks();
  std::vector<Look> looks;
  for (const std::string& name : names) {
    const auto& all = benchLooks();
    const auto found =
        std::find_if(all.begin(), all.end(), [&](const Look& look) { return look.name == name; });
    if (found == all.end()) throw Refusal("no look named \"" + name + "\"");
    looks.push_back(*found);
  }
  return looks;
}

void writeJson(const std::string& path, const nlohmann::json& json, std::ostream& out) {
  std::ofstream file(path);
  file << json.dump(2) << '\n';
  if (!file) throw std::runtime_error("cannot write " + path);
  out << "wrote " << path << '\n';
}

int runThreadedBench(const BenchOptions& options, std::ostream& out) {
  const auto [width, height] =
      options.sizes.empty() ? std::pair(1920, 1080) : parseSize(options.sizes.front());
  const Look look = chosenLooks(options.looks).front();
  const ThreadedFigures figures = measureThreadedRendering(options.modulePath, look, width, height,
                                                           options.threads, options.frames);
  printThreaded(figures, out);
  if (!options.json.empty()) writeJson(options.json, toJson(figures), out);
  return 0;
}

}  // namespace

int runBench(const BenchOptions& options, std::ostream& out, std::ostream& err) {
  try {
    // Minutes of timing are not spent on a report that has nowhere to go.
    if (!options.json.empty()) checkWritable(options.json);
    if (!options.threads.empty()) return runThreadedBench(options, out);
    std::vector<std::pair<int, int>> sizes;
    for (const std::string& size : options.sizes) sizes.push_back(parseSize(size));
    if (sizes.empty()) sizes = {{1920, 1080}, {3840, 2160}};
    const std::vector<Look> looks = chosenLooks(options.looks);
    const Look defaults = benchLooks().front();
    const std::string passTimes =
        (std::filesystem::temp_directory_path() /
         ("quellon-pass-times-" +
          std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".txt"))
            .string();

    BenchFigures figures;
    figures.cpuThreads = static_cast<int>(std::thread::hardware_concurrency());
    auto start = std::chrono::steady_clock::now();
    FrameRenderer renderer(options.modulePath);
    figures.setupMs = elapsedMs(start);
    figures.renderer = hostRenderer(renderer.host());
    LookRunner runner(renderer, passTimes);

    // The first frame after Global Setup builds every program the defaults use.
    const auto [firstWidth, firstHeight] = sizes.front();
    figures.firstFrameWidth = firstWidth;
    figures.firstFrameHeight = firstHeight;
    figures.firstFrameMs = runner.run(defaults, "first", firstWidth, firstHeight, 1, 0, 0).firstMs;

    const auto measure = [&](const Look& look, const std::string& group, int width, int height,
                             int downsample, const std::vector<std::string>& extra = {}) {
      err << group << ": " << look.name << " at " << width << "x" << height << "\n";
      figures.measurements.push_back(runner.run(look, group, width, height, downsample,
                                                options.frames, options.timedFrames, extra));
    };
    for (const auto& [width, height] : sizes) {
      for (const Look& look : looks) measure(look, "frame", width, height, 1);
    }
    // Scrubbing: Quality Low and a host preview at half size, with every look.
    for (const auto& [width, height] : sizes) {
      for (const Look& look : looks) measure(look, "scrub", width, height, 2, {"Quality=Low"});
    }
    if (options.scaling) {
      // 0.5, 2 and 8 megapixels at 16:9, in rounds over the sizes: the machine's speed drifts by
      // a quarter and more within minutes, which one pass would lay on whichever size it met.
      // Each size's figure is its median round's.
      for (int round = 1; round <= kScalingRounds; ++round) {
        const std::string suffix = ", round " + std::to_string(round);
        for (const auto& [width, height] :
             std::vector<std::pair<int, int>>{{944, 530}, {1888, 1060}, {3776, 2120}}) {
          measure({defaults.name + suffix, defaults.sets}, "pixels", width, height, 1);
          // The same image: Bevel End in proportion to the frame, as the host scales it for a
          // preview at a lower resolution, so that the band the flood works in grows with the
          // pixels too. 100, the slider's largest, at 8 megapixels.
          const std::string bevelEnd = std::to_string(100 * width / 3776);
          measure({"bevel end " + bevelEnd + suffix, {"Bevel End=" + bevelEnd}}, "same image",
                  width, height, 1);
        }
      }
      for (const char* bevelEnd : {"10", "100", "1000"}) {
        measure({std::string("bevel end ") + bevelEnd, {std::string("Bevel End=") + bevelEnd}},
                "bevel end", 1920, 1080, 1);
      }
    }

    // The references last: the floor copy's two full-size textures (265 MB at 3840 x 2160) have
    // stayed resident in some runs, the copy between 1 x 1 images notwithstanding, and measured
    // before the looks they counted in the looks' resident memory.
    // A size beyond the driver's largest texture has no floor copy (the module renders it in
    // tiles).
    const int largestTexture = driverTextureLimit(renderer.host());
    for (const auto& [width, height] : sizes) {
      if (width > largestTexture || height > largestTexture) continue;
      figures.references.push_back({width, height,
                                    measureCopyFloor(renderer.host(), width, height, 9),
                                    distanceTransformMs(width, height)});
    }
    printTables(figures, out);
    if (options.model) printModel(figures.measurements, out);
    printTargets(figures, out);
    if (!options.json.empty()) writeJson(options.json, toJson(figures), out);
    return 0;
  } catch (...) {
    return reportFailure("bench", err);
  }
}

}  // namespace ostra::cli
