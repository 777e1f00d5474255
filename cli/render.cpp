#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "commands.h"
#include "driver_limits.h"
#include "exit_status.h"
#include "frame_renderer.h"
#include "image_limits.h"
#include "image_sequence.h"
#include "preset.h"
#include "progress_bar.h"
#include "render_depth.h"

namespace ostra::cli {
namespace {

constexpr double kDefaultFps = 30;
constexpr double kLargestFps = 1000;
// Seconds a host's time in milliseconds holds with room to spare.
constexpr double kLongestTime = 1e6;

// What the command line asks for, checked before the module is loaded.
struct Plan {
  std::optional<FrameRange> frames;
  double fps = kDefaultFps;
  double time = 0;
};

void warn(std::ostream& err, const std::string& line) {
  err << "quellon render: warning: " << line << '\n';
}

Plan checkOptions(const RenderOptions& options, std::ostream& err) {
  Plan plan;
  checkOutputForDepth(options.depth, options.output);
  if (!options.frames.empty()) plan.frames = parseFrames(options.frames);
  const bool sequence = plan.frames.has_value();
  if (sequence && !isFramePattern(options.output)) {
    throw Refusal(
        "--frames needs -o to be a pattern with #s for the frame number, like "
        "out_####.png, not " +
        options.output);
  }
  const std::pair<const char*, const std::string*> files[] = {
      {"-o", &options.output}, {"the input", &options.input}, {"--map-layer", &options.mapLayer}};
  for (const auto& [what, path] : files) {
    if (!sequence && isFramePattern(*path)) {
      throw Refusal(std::string(what) + " " + *path +
                    " is a frame pattern: give --frames A..B to render a sequence");
    }
  }
  if (options.fps) {
    if (!(*options.fps > 0 && *options.fps <= kLargestFps)) {
      throw Refusal("--fps wants frames per second above 0 and at most 1000");
    }
    plan.fps = *options.fps;
    if (!sequence) warn(err, "--fps is ignored without --frames");
  }
  if (options.time) {
    if (!(std::fabs(*options.time) <= kLongestTime)) {
      throw Refusal("--time wants seconds from -1000000 to 1000000");
    }
    plan.time = *options.time;
    if (sequence) {
      warn(err, "--time is ignored with --frames: frame N is rendered at N / fps seconds");
    }
  }
  return plan;
}

// The file of `pattern` at `frame`: a still is the same file at every frame.
std::string fileAt(const std::string& pattern, int frame) {
  return isFramePattern(pattern) ? framePath(pattern, frame) : pattern;
}

// Every file the render will read exists, is a PNG and fits, before any is read whole.
void checkInputs(const RenderOptions& options, const Plan& plan, const ImageLimits& limits) {
  const FrameRange frames = plan.frames.value_or(FrameRange{});
  for (const std::string* pattern : {&options.input, &options.mapLayer}) {
    if (pattern->empty()) continue;
    const int last = isFramePattern(*pattern) ? frames.last : frames.first;
    for (int frame = frames.first; frame <= last; ++frame) {
      const std::string path = fileAt(*pattern, frame);
      try {
        const ImageSize size = readImageSize(path);
        checkImageSize(path, size.width, size.height, options.downsample, limits);
      } catch (const Refusal& refused) {
        if (!isFramePattern(*pattern)) throw;
        throw Refusal("frame " + std::to_string(frame) + " of " + *pattern + ": " + refused.what());
      }
    }
  }
}

// A one-line note for each combination whose part is ignored.
void warnIgnored(const RenderOptions& options, const hostsim::ParamStore& store,
                 const Preset& preset, std::ostream& err) {
  for (const std::string& line : preset.warnings()) warn(err, line);
  const int mapType = store.indexOf("Map Type");
  if (mapType < 0) return;
  const std::vector<std::string> choices = store.choices(mapType);
  const auto custom = std::find(choices.begin(), choices.end(), "Custom Layer");
  if (custom == choices.end()) return;
  const bool usesLayer = preset.takes(mapType, static_cast<double>(custom - choices.begin() + 1));
  if (!options.mapLayer.empty() && !usesLayer) {
    warn(err, "--map-layer is ignored: Map Type is not Custom Layer");
  }
  if (options.mapLayer.empty() && usesLayer) {
    warn(err, "Map Type is Custom Layer but no --map-layer is given: the map is empty");
  }
}

std::optional<RgbaImage> readOptional(const std::string& pattern, int frame,
                                      std::vector<std::string>* notices) {
  if (pattern.empty()) return std::nullopt;
  return readPng(fileAt(pattern, frame), notices);
}

void printNotices(const std::vector<std::string>& notices, std::ostream& err) {
  for (const std::string& notice : notices) err << "quellon render: notice: " << notice << '\n';
}

// Frames first to last written; `frame` failed with the exception being handled.
[[noreturn]] void frameFailed(const FrameRange& frames, int frame, const std::string& path) {
  std::string what = "an unknown error";
  try {
    throw;
  } catch (const std::exception& failure) {
    what = failure.what();
  } catch (...) {
  }
  const std::string before = std::to_string(frame - 1);
  const std::string kept =
      frame == frames.first ? "no frame was written"
      : frame - 1 == frames.first
          ? "frame " + before + " is written and kept"
          : "frames " + std::to_string(frames.first) + " to " + before + " are written and kept";
  throw std::runtime_error("frame " + std::to_string(frame) + " (" + path + ") failed: " + what +
                           "; " + kept);
}

void renderSequence(FrameRenderer& renderer, const RenderOptions& options, const Plan& plan,
                    std::ostream& out, std::ostream& err) {
  const FrameRange frames = *plan.frames;
  std::optional<RenderInput> still;
  ProgressBar bar(err, frames.count(), options.progress);
  for (int frame = frames.first; frame <= frames.last; ++frame) {
    const std::string path = framePath(options.output, frame);
    try {
      // Only the first frame's conversions are noted: a sequence's files share a format.
      std::vector<std::string> notices;
      std::vector<std::string>* noted = frame == frames.first ? &notices : nullptr;
      if (isFramePattern(options.input) || !still) {
        still = readRenderInput(fileAt(options.input, frame), options.depth, noted);
      }
      renderer.setMapLayer(readOptional(options.mapLayer, frame, noted));
      printNotices(notices, err);
      renderToFile(renderer, *still, options.depth, path, frame / plan.fps, plan.fps);
    } catch (...) {
      frameFailed(frames, frame, path);
    }
    bar.show(frame - frames.first + 1);
  }
  out << "wrote " << frames.count() << " frames to " << options.output << '\n';
}

}  // namespace

int runRender(const std::string& modulePath, const RenderOptions& options, std::ostream& out,
              std::ostream& err) {
  try {
    const Plan plan = checkOptions(options, err);
    checkPngWritable(plan.frames ? framePath(options.output, plan.frames->first) : options.output);

    FrameRenderer renderer(modulePath);
    renderer.setDownsample(options.downsample);
    checkInputs(options, plan, ImageLimits{kLargestWorldSide, driverTextureLimit(renderer.host())});

    Preset preset(renderer.params());
    if (!options.paramsFile.empty()) preset.readFile(options.paramsFile);
    for (const std::string& set : options.sets) preset.set(set);
    for (const std::string& key : options.keys) preset.animate(key);
    warnIgnored(options, renderer.params(), preset, err);
    preset.applyTo(renderer.params());

    if (plan.frames) {
      renderSequence(renderer, options, plan, out, err);
      return 0;
    }
    std::vector<std::string> notices;
    const RenderInput input = readRenderInput(options.input, options.depth, &notices);
    renderer.setMapLayer(readOptional(options.mapLayer, 0, &notices));
    printNotices(notices, err);
    renderToFile(renderer, input, options.depth, options.output, plan.time, 0);
    out << "wrote " << options.output << '\n';
    return 0;
  } catch (...) {
    return reportFailure("render", err);
  }
}

}  // namespace ostra::cli
