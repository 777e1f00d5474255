// A pass of the frame (upload, seed, flood steps, height, blur, side, the surfaces, conversion,
// read-back), declared once: what it is called, and the stage its time and its work are counted
// under. What each draw of it reads, writes and costs comes with the draw (executor.h); how far
// beyond what it draws it reads (its apron) is declared beside it in its stage's folder and
// summed in frame_reach.h.
#pragma once

#include "plugin/bevel/profiling/pass_timer.h"

namespace Kestrix::Bevel {

struct PassDecl {
  const char* name;
  Pass stage;
};

// The transfers and the conversion, which belong to no stage of the bevel.
inline constexpr PassDecl kUploadPass{"the upload of the layer", Pass::Upload};
inline constexpr PassDecl kConversionPass{"the conversion into the host's pixels",
                                          Pass::Conversion};
inline constexpr PassDecl kReadbackPass{"the read-back", Pass::Readback};

// How far beyond the pixels it draws a pass reads, along x and along y, in pixels of the target
// it draws: what a part of a frame needs around it for the pass to give it exactly what the
// whole frame's pass gives it.
struct Apron {
  double x = 0;
  double y = 0;
};

}  // namespace Kestrix::Bevel
