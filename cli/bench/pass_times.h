// The module's per-pass GPU times, which it writes one line per Render to the file that
// OSTRA_PASS_TIMES names while that variable is set: "NAME=MS" for each query, then
// "finished_NAME=MS" for each pass timed between two glFinish calls; then, from a module that
// reports it, the work each pass asked of the GPU: "texels_NAME", "read_NAME", "written_NAME"
// and "ops_NAME" (texels fetched, bytes read and written, shader operations); then "tiles" and
// "gpu_memory".
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace ostra::cli {

constexpr std::array<const char*, 9> kPassNames = {
    "upload", "seed", "jump_flood", "height", "blur", "side", "surface", "conversion", "readback"};
using PassArray = std::array<double, kPassNames.size()>;  // milliseconds, in kPassNames' order
struct PassTimes {
  PassArray queryMs{};     // what the GL_TIME_ELAPSED queries reported
  PassArray finishedMs{};  // wall time from a glFinish before the pass to one after it
  // The work of each pass in one frame; all 0 from a module that does not report it.
  PassArray texels{};
  PassArray bytesRead{};
  PassArray bytesWritten{};
  PassArray operations{};
  // The tiles the frame was rendered in and the most GPU memory one held, as the module counted
  // it (bytes); 0 from a module that does not report them.
  double tiles = 0;
  double gpuMemory = 0;
};
// The members a line's prefixes fill, in the order above; "" for the queries.
constexpr std::array<std::pair<const char*, PassArray PassTimes::*>, 6> kPassFields = {{
    {"", &PassTimes::queryMs},
    {"finished_", &PassTimes::finishedMs},
    {"texels_", &PassTimes::texels},
    {"read_", &PassTimes::bytesRead},
    {"written_", &PassTimes::bytesWritten},
    {"ops_", &PassTimes::operations},
}};

// Sets OSTRA_PASS_TIMES to a fresh file while it lives, and removes both when it goes.
class PassTimeRecording {
 public:
  explicit PassTimeRecording(std::string path);
  ~PassTimeRecording();
  PassTimeRecording(const PassTimeRecording&) = delete;
  PassTimeRecording& operator=(const PassTimeRecording&) = delete;

  // Renders between pause() and resume() time no pass and write no line.
  void pause();
  void resume();

  // Every line written so far; throws std::runtime_error for a line that names no known pass.
  std::vector<PassTimes> frames() const;

 private:
  std::string path_;
};

}  // namespace ostra::cli
