// The height pass: the flood's last step, at width 1, finds each pixel's nearest edge point and
// writes its height (the distance over Bevel End, at most 1, times the layer's alpha) with what
// continues it below 0 outside the edge; far from every edge, where the flood did not run, the
// flat heights come from one sample of the layer.
#pragma once

#include <glbinding/gl33core/gl.h>

#include <cstdint>

#include "plugin/bevel/field/distance_field.h"
#include "plugin/bevel/passes/pass.h"

namespace Kestrix::Bevel {

class Executor;

// Timed with the flood's steps, as the last of them.
inline constexpr PassDecl kHeightPass{"the heights", Pass::JumpFlood};

// A pixel's candidates lie one pixel each way.
Apron heightApron();

struct HeightFrame {
  gl::GLuint target = 0;  // the whole map the heights go into
  gl::GLuint field = 0;   // the packed map the last step reads
  double limit = 0;       // Bevel End, in the layer's full-resolution pixels
  double layerPerMap[2] = {1, 1};
};

void drawHeights(Executor& executor, DistanceField& field, const FieldMaps& maps,
                 const FieldFrame& frame, const HeightFrame& heights);

}  // namespace Kestrix::Bevel
