// The surface passes: the bevel's and the side's shading at the frame's size, and the marks of
// where each can show.
#pragma once

#include "plugin/bevel/passes/pass.h"

namespace Kestrix::Bevel {

inline constexpr PassDecl kSurfacePass{"the surface", Pass::Surface};

// The surface reads the maps a frame pixel each way, each through the linear filter: a pixel of
// the frame and `qualityScale` of the maps' (in frame pixels), its normal's neighbourhood.
Apron surfaceApron(int32_t qualityScale);

}  // namespace Kestrix::Bevel
