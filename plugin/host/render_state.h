// What one rendering thread keeps in its own OpenGL context from one Render to the next: the
// renderer (its maps, programs, vertex arrays and settings) and the frame (its framebuffers and
// targets). Nothing in it is seen by another thread's Render, so no lock guards it, and Renders
// on several threads run side by side.
#pragma once

#include "plugin/bevel/bevel_renderer.h"
#include "plugin/bevel/profiling/pass_timer.h"
#include "plugin/gpu/gl_context.h"
#include "plugin/gpu/quad_geometry.h"
#include "plugin/gpu/render_frame.h"

namespace Kestrix::Bevel {

struct RenderState final : ContextObjects {
  RenderFrame frame;
  BevelRenderer renderer;
  PassTimer timer;    // the passes' times and work, while a benchmark asks for them
  QuadGeometry quad;  // the whole target, for the passes that draw all of it
};

// The state kept in `context`, made on the first Render there. Needs `context` current on the
// calling thread, the only thread that uses it.
RenderState& renderStateIn(HiddenGLContext& context);

}  // namespace Kestrix::Bevel
