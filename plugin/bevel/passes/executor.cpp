/*
 * Carries out each pass of a frame. `run` wraps an arbitrary body, and `draw` does a complete GL
 * draw into a map or into the bound target. Both poll the frame for a cancel, enter the pass's
 * stage timing, run the work, record the frame's GPU memory and add the pass's estimated work, in
 * that order. Consecutive calls for one stage share the single timer scope held in `timed_`; a
 * different stage closes it and opens another, and `pause` closes it outright.
 */
#include "plugin/bevel/passes/executor.h"

#include <algorithm>

#include "plugin/gpu/fullscreen_quad.h"
#include "plugin/gpu/opengl_shader.h"
#include "plugin/gpu/rect_geometry.h"
#include "plugin/gpu/render_frame.h"
#include "plugin/gpu/stencil_marks.h"

using namespace gl33core;

namespace Kestrix::Bevel {

Executor::Executor(RenderFrame& frame, PassTimer& timer, QuadGeometry& quad)
    : frame_(frame), timer_(timer), quad_(quad) {}

Executor::~Executor() = default;

void Executor::enterStage(Pass stage) {
  // Same stage as the open scope: the run of draws keeps being timed as one stretch instead of
  // being split.
  if (timed_ && timedStage_ == stage) return;
  // The previous scope is closed first, so its stretch ends before the next one starts on the
  // timer.
  timed_.reset();
  timed_.emplace(timer_, stage);
  timedStage_ = stage;
}

void Executor::pause() { timed_.reset(); }

void Executor::account(Pass stage, const std::function<PassWork()>& work) {
  // `work` is called only while the timer is active, so estimating work costs nothing on untimed
  // frames; an empty function adds nothing.
  if (timer_.active() && work) timer_.addWork(stage, work());
}

// Sampled only at the end of each pass, so the peak is the largest value seen between passes, not
// within one.
void Executor::countGpuBytes() { peakGpuBytes_ = std::max(peakGpuBytes_, frame_.gpuBytes()); }

void Executor::run(const PassDecl& pass, const std::function<void()>& body,
                   const std::function<PassWork()>& work) {
  // Checked before any timing, GL state or body runs for this pass.
  frame_.pollAbort();
  enterStage(pass.stage);
  body();
  countGpuBytes();
  account(pass.stage, work);
}

void Executor::draw(const Draw& d) {
  // A null area means the whole-target quad of `kQuadVertexCount` vertices; an area with no
  // rectangles gives 0 and the draw is skipped entirely, with no poll, timing or accounting.
  const int32_t vertices = d.area != nullptr ? d.area->vertexCount() : kQuadVertexCount;
  if (vertices == 0) return;
  frame_.pollAbort();
  enterStage(d.pass.stage);
  const bool intoMap = d.target != 0;
  if (intoMap) {
    const double size[2] = {d.targetSize[0], d.targetSize[1]};
    frame_.beginRenderToTexture(d.target, size, 0, d.second, d.stencil == StencilUse::WhereMarked);
    // Cleared only after the map is bound, so it is that target's stencil that goes to 0.
    if (d.clearStencil) frame_.clearStencil();
  }
  OpenglShader& program = d.program;
  program.useBuilt();
  if (d.area != nullptr) {
    d.area->bind();
  } else {
    quad_.bind();
  }
  // Attribute 0 is the position, 2 or 3 components at offset 0, and attribute 1 the UV at
  // `kQuadUvOffset`; an area's vertices are read with the quad's stride too.
  if (d.positionSize == 2) {
    program.enableAttribute2(0, 0, kQuadStride);
  } else {
    program.enableAttribute3(0, 0, kQuadStride);
  }
  program.enableAttribute2(1, kQuadUvOffset, kQuadStride);
  // Set after `useBuilt`, so the values go to this program.
  if (d.uniforms) d.uniforms(program);
  for (const TextureInput& input : d.textures) {
    program.setTexture(input.uniform, GL_TEXTURE_2D, input.texture, input.unit);
  }
  if (d.blendOver) {
    glEnable(GL_BLEND);
    // The source is premultiplied, so it is added whole and the destination is scaled by one minus
    // the source alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  switch (d.stencil) {
    case StencilUse::Mark:
      drawStencilMark(vertices, d.stencilBits);
      break;
    case StencilUse::WhereMarked:
      // The test is set to the bits, the triangles drawn, then `drawWhereMarked` is called again
      // with 0.
      drawWhereMarked(d.stencilBits);
      glDrawArrays(GL_TRIANGLES, 0, vertices);
      drawWhereMarked(0);
      break;
    case StencilUse::Off:
      glDrawArrays(GL_TRIANGLES, 0, vertices);
      break;
  }
  if (d.blendOver) glDisable(GL_BLEND);
  program.disableAttribute(0);
  program.disableAttribute(1);
  // Not left bound beyond the first unit: a driver keeps a bound texture's memory past its
  // deletion, and a unit no later pass uses would hold it there.
  bool unbound = false;
  // Unit 0 is skipped, and the active unit is set back to 0 only if another unit was touched.
  for (const TextureInput& input : d.textures) {
    if (input.unit == 0) continue;
    glActiveTexture(static_cast<GLenum>(static_cast<unsigned>(GL_TEXTURE0) + input.unit));
    glBindTexture(GL_TEXTURE_2D, 0);
    unbound = true;
  }
  if (unbound) glActiveTexture(GL_TEXTURE0);
  // The map is left before memory is sampled and work accounted.
  if (intoMap) frame_.endRenderToTexture();
  countGpuBytes();
  account(d.pass.stage, d.work);
}

}  // namespace Kestrix::Bevel
