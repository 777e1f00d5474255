// A render as the command line asked for it, checked: the frames, their times, the depth, where
// the layer's shape comes from; and the steps both a still and a sequence take.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "alpha_source.h"
#include "commands.h"
#include "frame_renderer.h"
#include "image_sequence.h"
#include "render_depth.h"

namespace ostra::cli {

struct RenderJob {
  const RenderOptions& options;
  std::optional<FrameRange> frames;  // none: one still at `time`
  double fps = 30;
  double time = 0;
  int depth = 8;
  AlphaSource alphaFrom = AlphaSource::Alpha;
  std::optional<PF_LRect> region;  // in the delivered layer's pixels; none: all of it
};

// The file of `pattern` at `frame`: a still is the same file at every frame.
std::string fileAt(const std::string& pattern, int frame);

// "quellon render: warning: LINE" and "quellon render: notice: LINE", each on a line of its own.
void warn(std::ostream& err, const std::string& line);
void printNotices(const std::vector<std::string>& notices, std::ostream& err);

// The layer of `frame` as the render takes it, its shape from the alpha source asked for. With
// `warnings`, a layer without alpha read for its alpha is warned of there (a sequence asks at its
// first frame only). Throws Refusal.
RenderInput readLayer(const RenderJob& job, int frame, std::vector<std::string>* notices,
                      std::ostream* warnings);
// The Map Layer of `frame`, or none. Throws Refusal.
std::optional<RgbaImage> readMapLayer(const RenderJob& job, int frame,
                                      std::vector<std::string>* notices);

// Every frame of the sequence: one file each into the -o pattern. Returns the exit status: 0, or
// kExitStopped when SIGINT or SIGTERM stopped it after a frame. Throws as runRender reports.
int renderSequence(FrameRenderer& renderer, const RenderJob& job, std::ostream& out,
                   std::ostream& err);

}  // namespace ostra::cli
