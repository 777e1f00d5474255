// Runs the frame's passes, one draw at a time, and is the one place that binds, draws, checks,
// times and accounts: it asks the host between passes whether the frame was cancelled, binds the
// target (a map, or what the frame has bound) and has it checked complete, builds and uses the
// program, binds the geometry, the textures and the stencil and blend state, draws, unbinds, and,
// while the frame is timed, adds the time and the work of the draw to its pass's stage.
#pragma once

#include <glbinding/gl33core/gl.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "plugin/bevel/passes/pass.h"
#include "plugin/bevel/profiling/pass_timer.h"
#include "plugin/gpu/quad_geometry.h"

namespace Kestrix::Bevel {

class OpenglShader;
class RectGeometry;
class RenderFrame;

// A texture a draw reads, on a unit, under its sampler's uniform.
struct TextureInput {
  const char* uniform;
  gl::GLuint texture;
  int32_t unit;
};

enum class StencilUse {
  Off,
  Mark,         // sets `stencilBits` where a fragment is not discarded, writing no colour
  WhereMarked,  // draws only where the stencil holds `stencilBits`
};

// One draw of a pass.
struct Draw {
  const PassDecl& pass;
  OpenglShader& program;
  // Into `target` (a map of `targetSize`, and `second` at colour attachment 1 when given); 0:
  // into what the frame has bound, its top target or the host's output.
  gl::GLuint target = 0;
  const double* targetSize = nullptr;
  gl::GLuint second = 0;
  // The rectangles drawn; null: the whole target. No vertex, no draw.
  const RectGeometry* area = nullptr;
  std::vector<TextureInput> textures = {};
  // Sets the program's other uniforms.
  std::function<void(OpenglShader&)> uniforms = {};
  StencilUse stencil = StencilUse::Off;
  uint32_t stencilBits = 0;
  // Gives a map target the frame's stencil, all 0, before the draw.
  bool clearStencil = false;
  // Blends premultiplied colour over what the target holds.
  bool blendOver = false;
  // Components of the position attribute in the geometry's vertices (x, y[, z]).
  int32_t positionSize = 3;
  // What the draw asks of the GPU, asked only while the frame is timed.
  std::function<PassWork()> work = {};
};

class Executor {
 public:
  // Asks `frame` between passes whether the host cancelled the frame (RenderFrame::pollAbort);
  // times into `timer`; draws whole targets with `quad`.
  Executor(RenderFrame& frame, PassTimer& timer, QuadGeometry& quad);
  ~Executor();
  Executor(const Executor&) = delete;
  Executor& operator=(const Executor&) = delete;

  void draw(const Draw& draw);
  // A pass that is not a draw into a target of its own (the upload, the conversion, the
  // read-back, a frame's own setup): asked, timed and accounted as a draw is.
  void run(const PassDecl& pass, const std::function<void()>& body,
           const std::function<PassWork()>& work = {});
  // Ends the timing of the stage under way (the next draw starts another).
  void pause();

  RenderFrame& frame() { return frame_; }
  // The most GPU memory the frame's objects and maps held after any pass so far, in bytes.
  double peakGpuBytes() const { return peakGpuBytes_; }

 private:
  // Draws of one stage in a row are timed together, as one stretch of the GPU's work.
  void enterStage(Pass stage);
  void account(Pass stage, const std::function<PassWork()>& work);
  void countGpuBytes();

  RenderFrame& frame_;
  PassTimer& timer_;
  QuadGeometry& quad_;
  std::optional<PassTimer::Scope> timed_;
  Pass timedStage_ = Pass::Upload;
  double peakGpuBytes_ = 0;
};

}  // namespace Kestrix::Bevel
