// One window of a frame on the GPU (the whole frame, a part the host asked for, or a tile):
// its input uploaded, the bevel rendered, what it writes read back into its place in the
// host's output world.
#pragma once

#include <cstdint>

#include "AE_Effect.h"
#include "plugin/bevel/passes/frame_window.h"
#include "plugin/gpu/pixel_rect.h"
#include "plugin/gpu/world_format.h"

namespace Kestrix::Bevel {

struct RenderState;

// The pixels of `rect` counted from (x, y).
inline PixelRect relativeTo(const PixelRect& rect, int32_t x, int32_t y) {
  return {rect.x0 - x, rect.y0 - y, rect.x1 - x, rect.y1 - y};
}

// What every window of one frame shares.
struct FrameJob {
  PF_InData* in_data;
  PF_LayerDef* input;
  PF_LayerDef* output;
  const WorldFormat& format;
  FrameWindow asked;  // where the host's worlds lie in the layer
  RenderState& state;
  // Whether the layer's edges are all hard, from all of the input the frame takes: every tile
  // bevels a hard stretch of edge alike.
  bool hardEdged;
  bool clearRest;  // each window makes the rest of the output transparent
};

// Renders `window` (within the frame `job` describes; the thread's context current) and reads
// what it writes back into its place in the output world. The most GPU memory the window held,
// in bytes, as the executor counted it.
double renderWindow(const FrameJob& job, const FrameWindow& window);

}  // namespace Kestrix::Bevel
