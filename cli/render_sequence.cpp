#include <exception>
#include <ostream>
#include <stdexcept>

#include "exit_status.h"
#include "interruption.h"
#include "progress_bar.h"
#include "render_job.h"

namespace ostra::cli {
namespace {

// Which of the frames first to `next - 1` are on disk.
std::string keptFrames(const FrameRange& frames, int next) {
  const int last = next - 1;
  if (next == frames.first) return "no frame was written";
  if (last == frames.first) return "frame " + std::to_string(last) + " is written and kept";
  return "frames " + std::to_string(frames.first) + " to " + std::to_string(last) +
         " are written and kept";
}

// `frame` failed with the exception being handled: an input's fault stays a refusal (exit
// status 2), any other a failure (1); both say which frames are kept.
[[noreturn]] void frameFailed(const FrameRange& frames, int frame, const std::string& path) {
  std::string what = "an unknown error";
  bool refused = false;
  try {
    throw;
  } catch (const Refusal& refusal) {
    what = refusal.what();
    refused = true;
  } catch (const std::exception& failure) {
    what = failure.what();
  } catch (...) {
  }
  const std::string line = "frame " + std::to_string(frame) + " (" + path + ") failed: " + what +
                           "; " + keptFrames(frames, frame);
  if (refused) throw Refusal(line);
  throw std::runtime_error(line);
}

}  // namespace

int renderSequence(FrameRenderer& renderer, const RenderJob& job, std::ostream& out,
                   std::ostream& err) {
  const RenderOptions& options = job.options;
  const FrameRange frames = *job.frames;
  std::optional<RenderInput> still;
  const StopRequests stops;
  ProgressBar bar(err, frames.count(), options.progress);
  for (int frame = frames.first; frame <= frames.last; ++frame) {
    const std::string path = framePath(options.output, frame);
    try {
      // Only the first frame's conversions are noted: a sequence's files share a format.
      const bool first = frame == frames.first;
      std::vector<std::string> notices;
      if (isFramePattern(options.input) || !still) {
        still = readLayer(job, frame, first ? &notices : nullptr, first ? &err : nullptr);
      }
      renderer.setMapLayer(readMapLayer(job, frame, first ? &notices : nullptr));
      printNotices(notices, err);
      renderToFile(renderer, *still, job.depth, path, frame / job.fps, job.fps);
    } catch (...) {
      bar.endLine();
      frameFailed(frames, frame, path);
    }
    bar.show(frame - frames.first + 1);
    if (stops.asked() != 0 && frame < frames.last) {
      bar.endLine();
      err << "quellon render: stopped at frame " << frame + 1 << "; "
          << keptFrames(frames, frame + 1) << '\n';
      return kExitStopped;
    }
  }
  bar.endLine();
  out << "wrote " << frames.count() << " frames to " << options.output << '\n';
  return 0;
}

}  // namespace ostra::cli
