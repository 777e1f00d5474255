// How far a frame's pixels depend on the layer around them: a part of a frame rendered from its
// input grown by this reach gives exactly the pixels the whole frame gives there.
#pragma once

#include <cstdint>

#include "plugin/bevel/passes/pass.h"
#include "plugin/gpu/pixel_rect.h"

namespace Kestrix::Bevel {

// The settings the reach follows, in the renderer's units (bevel_renderer.h).
struct ReachSettings {
  double bevelEnd = 0;
  double smooth = 0;
  double extrude = 0;
  double extrudeCenter[2] = {0, 0};  // a point of the layer as delivered
  int32_t quality = 0;
  double layerPixels[2] = {1, 1};
};

// Along x and along y, in pixels of the layer as delivered: the surface's neighbours, the side's
// rays from `output` (the layer's pixels the frame writes), the blur, the flood's steps and the
// seed's neighbourhood, each at the maps' scale, and the start of a part moved on to a map
// pixel's (frame_window.h). Infinite for settings that are not finite.
Apron frameReach(const ReachSettings& settings, const PixelRect& output);

// The layer's pixels a part must start on, counted from the layer's corner: a map pixel's first.
int32_t partAlignment(int32_t quality);

}  // namespace Kestrix::Bevel
