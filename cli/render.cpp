/*
 * Checks the command line, the output path and the input image headers before any image is read
 * whole. Loading the module gives the driver limit and the layer's size; any --region is then
 * checked against that size. The Preset is built with the layer, so points given in percent become
 * pixels: the file first, then each --set, then each --key, all applied to the renderer's
 * parameters. After the warnings about ignored combinations, one frame is rendered to a file, or
 * the whole sequence is passed to renderSequence.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "commands.h"
#include "driver_limits.h"
#include "exit_status.h"
#include "frame_renderer.h"
#include "image_limits.h"
#include "input_protection.h"
#include "preset.h"
#include "render_job.h"
#include "setting_warnings.h"

namespace ostra::cli {
namespace {

// The largest --fps accepted.
constexpr double kLargestFps = 1000;
// Seconds a host's time in milliseconds holds with room to spare.
constexpr double kLongestTime = 1e6;

// "X,Y,W,H" as a rectangle of the layer's pixels, W and H above 0.
PF_LRect parseRegion(const std::string& text) {
  // One refusal is built up front and thrown for every malformed form, so every message quotes the
  // whole text.
  const Refusal refusal("--region wants X,Y,W,H in whole pixels, W and H at least 1, not \"" +
                        text + "\"");
  long long v[4] = {0, 0, 0, 0};
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    size_t used = 0;
    try {
      // stoll reads from `at`, skipping leading whitespace and taking a sign, and `used` counts
      // what it read. For example, "10,20,100,50" gives 10, 20, 100 and 50.
      v[i] = std::stoll(text.substr(at), &used);
    } catch (const std::exception&) {
      throw refusal;
    }
    at += used;
    if (i < 3) {
      // Exactly one comma must follow each of the first three numbers.
      if (at >= text.size() || text[at] != ',') throw refusal;
      ++at;
    }
  }
  // With each number at most 16777216 in size, each edge sum v[0] + v[2] stays within twice that.
  constexpr long long kLargest = 1 << 24;
  // `at` must reach the end, so trailing text such as "1,2,3,4x" is refused.
  const bool fits = at == text.size() && v[2] >= 1 && v[3] >= 1 && std::llabs(v[0]) <= kLargest &&
                    std::llabs(v[1]) <= kLargest && v[2] <= kLargest && v[3] <= kLargest;
  if (!fits) throw refusal;
  // The width and height become edges: "10,20,100,50" gives left 10, top 20, right 110, bottom 70.
  return {static_cast<A_long>(v[0]), static_cast<A_long>(v[1]), static_cast<A_long>(v[0] + v[2]),
          static_cast<A_long>(v[1] + v[3])};
}

// What the command line asks for, checked before the module is loaded.
RenderJob checkOptions(const RenderOptions& options, std::ostream& err) {
  RenderJob job{.options = options, .frames = std::nullopt, .region = std::nullopt};
  job.depth = renderDepth(options.output, options.depth);
  job.alphaFrom = parseAlphaSource(options.alphaFrom);
  if (!options.frames.empty()) job.frames = parseFrames(options.frames);
  if (!options.region.empty()) job.region = parseRegion(options.region);
  const bool sequence = job.frames.has_value();
  if (sequence && !isFramePattern(options.output)) {
    throw Refusal(
        "--frames needs -o to be a pattern with #s for the frame number, like "
        "out_####.png, not " +
        options.output);
  }
  const std::pair<const char*, const std::string*> files[] = {
      {"-o", &options.output}, {"the input", &options.input}, {"--map-layer", &options.mapLayer}};
  // Without --frames, no file may be a frame pattern. With --frames, the input and the map layer
  // may still be single files, read again at each frame.
  for (const auto& [what, path] : files) {
    if (!sequence && isFramePattern(*path)) {
      throw Refusal(std::string(what) + " " + *path +
                    " is a frame pattern: give --frames A..B to render a sequence");
    }
  }
  if (options.fps) {
    // The comparison is negated so that NaN, which fails every comparison, is refused as well.
    if (!(*options.fps > 0 && *options.fps <= kLargestFps)) {
      throw Refusal("--fps wants frames per second above 0 and at most 1000");
    }
    job.fps = *options.fps;
    if (!sequence) warn(err, "--fps is ignored without --frames");
  }
  if (options.time) {
    // As with --fps, NaN is refused here too.
    if (!(std::fabs(*options.time) <= kLongestTime)) {
      throw Refusal("--time wants seconds from -1000000 to 1000000");
    }
    job.time = *options.time;
    if (sequence) {
      warn(err, "--time is ignored with --frames: frame N is rendered at N / fps seconds");
    }
  }
  return job;
}

// The frames each file of the render stands at: every frame of a pattern, a still's one file.
std::vector<NamedFile> filesOf(const std::string& pattern, const char* what, const RenderJob& job) {
  std::vector<NamedFile> files;
  if (pattern.empty()) return files;
  // A single file is one entry whatever the frame range. Only patterns reach the loop, and they
  // need --frames, so job.frames is set.
  if (!isFramePattern(pattern)) return {{what, pattern}};
  for (int frame = job.frames->first; frame <= job.frames->last; ++frame) {
    files.push_back({"frame " + std::to_string(frame) + " of " + what, framePath(pattern, frame)});
  }
  return files;
}

void refuseWritingOverInputs(const RenderJob& job) {
  std::vector<NamedFile> inputs = filesOf(job.options.input, "the input", job);
  const std::vector<NamedFile> map = filesOf(job.options.mapLayer, "the --map-layer", job);
  inputs.insert(inputs.end(), map.begin(), map.end());
  refuseOverwritingInputs(inputs, filesOf(job.options.output, "-o", job));
}

// Every file the render will read exists, is an image, fits, and, in a sequence, keeps one size,
// before any is read whole. Returns the layer's full size.
ImageSize checkInputs(const RenderJob& job, const ImageLimits& limits) {
  const RenderOptions& options = job.options;
  // A still uses a default range, and a single file is checked only at frames.first, so each
  // pattern-less file is checked once.
  const FrameRange frames = job.frames.value_or(FrameRange{});
  ImageSize layer;
  for (const std::string* pattern : {&options.input, &options.mapLayer}) {
    if (pattern->empty()) continue;
    const int last = isFramePattern(*pattern) ? frames.last : frames.first;
    std::optional<ImageSize> firstSize;
    for (int frame = frames.first; frame <= last; ++frame) {
      const std::string path = fileAt(*pattern, frame);
      try {
        const ImageFileInfo info = readImageInfo(path);
        // The layer is rendered in tiles of whatever the driver holds; the Map Layer is not.
        checkImageSize(path, info.width, info.height, options.downsample,
                       pattern == &options.mapLayer ? limits : ImageLimits{limits.world, 0});
        if (firstSize && (info.width != firstSize->width || info.height != firstSize->height)) {
          throw Refusal(path + " is " + std::to_string(info.width) + " x " +
                        std::to_string(info.height) + " pixels where frame " +
                        std::to_string(frames.first) + " is " + std::to_string(firstSize->width) +
                        " x " + std::to_string(firstSize->height) +
                        ": the frames of a sequence must all be one size");
        }
        if (!firstSize) firstSize = ImageSize{info.width, info.height};
      } catch (const Refusal& refused) {
        // A refusal from a single file passes unchanged; one from a pattern is prefixed with its
        // frame number.
        if (!isFramePattern(*pattern)) throw;
        throw Refusal("frame " + std::to_string(frame) + " of " + *pattern + ": " + refused.what());
      }
    }
    // The layer's size is the first input frame's size; the sequence check above has already made
    // every frame match it.
    if (pattern == &options.input) layer = *firstSize;
  }
  return layer;
}

// A one-line note for each combination whose part is ignored.
void warnIgnored(const RenderOptions& options, hostsim::Host& host, const Preset& preset,
                 double seconds, std::ostream& err) {
  for (const std::string& line : preset.warnings()) warn(err, line);
  updateParamsUi(host, seconds);
  for (const std::string& line : settingWarnings(host, preset, seconds)) warn(err, line);
  const hostsim::ParamStore& store = host.params();
  const int mapType = store.indexOf("Map Type");
  // A module without a Map Type parameter, or one without a Custom Layer choice, gets none of
  // these warnings.
  if (mapType < 0) return;
  const std::vector<std::string> choices = store.choices(mapType);
  const auto custom = std::find(choices.begin(), choices.end(), "Custom Layer");
  if (custom == choices.end()) return;
  // Popup choices count from 1, so a Custom Layer at position 2 of the list is choice 3. The check
  // covers both the static value and every keyframe.
  const bool usesLayer = preset.takes(mapType, static_cast<double>(custom - choices.begin() + 1));
  if (!options.mapLayer.empty() && !usesLayer) {
    warn(err, "--map-layer is ignored: Map Type is not Custom Layer");
  }
  if (options.mapLayer.empty() && usesLayer) {
    warn(err, "Map Type is Custom Layer but no --map-layer is given: the map is empty");
  }
}

}  // namespace

int runRender(const std::string& modulePath, const RenderOptions& options, std::ostream& out,
              std::ostream& err) {
  try {
    const RenderJob job = checkOptions(options, err);
    refuseWritingOverInputs(job);
    checkWritable(job.frames ? framePath(options.output, job.frames->first) : options.output);

    // The module reads its budget from the environment at every frame.
    if (options.gpuMemory > 0) {
      const std::string mib = std::to_string(options.gpuMemory);
#ifdef _WIN32
      _putenv_s("OSTRA_GPU_MEMORY", mib.c_str());
#else
      setenv("OSTRA_GPU_MEMORY", mib.c_str(), 1);
#endif
    }
    FrameRenderer renderer(modulePath);
    renderer.setDownsample(options.downsample);
    // The inputs are checked before the preset is built, because points given in percent need the
    // layer's size.
    const ImageSize layer =
        checkInputs(job, ImageLimits{kLargestWorldSide, driverTextureLimit(renderer.host())});

    if (job.region) {
      // The delivered layer, as the host hands it at the downsample.
      const int width = std::max(1, layer.width / options.downsample);
      const int height = std::max(1, layer.height / options.downsample);
      const PF_LRect& r = *job.region;
      // A region is refused only when it lies wholly outside the delivered layer; one that partly
      // meets it is passed on.
      if (r.right <= 0 || r.bottom <= 0 || r.left >= width || r.top >= height) {
        throw Refusal("--region " + options.region + " does not meet the layer, " +
                      std::to_string(width) + " x " + std::to_string(height) + " pixels" +
                      (options.downsample > 1
                           ? " at --downsample " + std::to_string(options.downsample)
                           : std::string()));
      }
      renderer.setRegion(job.region);
    }
    // The values are read in order, file, then --set, then --key, so a later source wins. All of
    // them are applied before any warning or render.
    Preset preset(renderer.params(), layer);
    if (!options.paramsFile.empty()) preset.readFile(options.paramsFile);
    for (const std::string& set : options.sets) preset.set(set);
    for (const std::string& key : options.keys) preset.animate(key);
    preset.applyTo(renderer.params());
    // Warnings are judged at the first time rendered: frame 12 at 24 fps is 0.5 seconds.
    const double firstTime = job.frames ? job.frames->first / job.fps : job.time;
    warnIgnored(options, renderer.host(), preset, firstTime, err);

    if (job.frames) return renderSequence(renderer, job, out, err);
    std::vector<std::string> notices;
    // A still is read as frame 0.
    const RenderInput input = readLayer(job, 0, &notices, &err);
    renderer.setMapLayer(readMapLayer(job, 0, &notices));
    printNotices(notices, err);
    renderToFile(renderer, input, job.depth, options.output, job.time, 0);
    out << "wrote " << options.output << '\n';
    return 0;
  } catch (...) {
    return reportFailure("render", err);
  }
}

}  // namespace ostra::cli
