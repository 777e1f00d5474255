// What the input layer's alpha says of its edges, read from the host's rows.
#pragma once

#include "AE_Effect.h"
#include "plugin/gpu/world_format.h"

namespace Kestrix::Bevel {

// Whether every edge of a world of `format` is hard: each pixel transparent (alpha below 0.01,
// what the bevel takes for transparent) or at one and the same opacity. Such a layer says
// nothing of where within its edge pixels the edge runs. Throws the host's error code.
bool hasOnlyHardEdges(PF_InData* in_data, PF_LayerDef* world, const WorldFormat& format);

}  // namespace Kestrix::Bevel
