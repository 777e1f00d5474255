#include <glbinding/gl33core/gl.h>

#include <future>
#include <string>
#include <system_error>

#include "plugin/bevel/frame_reach.h"
#include "plugin/bevel/passes/executor.h"
#include "plugin/bevel/profiling/pass_costs.h"
#include "plugin/common/host_error.h"
#include "plugin/gpu/alpha_blocks.h"
#include "plugin/gpu/gl_checks.h"
#include "plugin/gpu/host_context_guard.h"
#include "plugin/gpu/pixel_transfer.h"
#include "plugin/gpu/size_limits.h"
#include "plugin/gpu/world_format.h"
#include "plugin/gpu/world_pixels.h"
#include "plugin/host/commands.h"
#include "plugin/host/render_state.h"
#include "plugin/params/render_settings.h"

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

// The layer's alpha blocks, read on a thread of their own while the host's thread uploads the
// layer: both pass over the host's rows, and each is bound by memory rather than by the other.
// The rows' address is found through the host's callbacks here, on the host's thread; the reader
// calls none. Where no thread can be started, the rows are read at wait().
class ConcurrentAlphaRead {
 public:
  // `part`: the world's own pixels whose alpha is read.
  ConcurrentAlphaRead(PF_InData* in_data, PF_LayerDef* world, const PixelRect& part,
                      const WorldFormat& format, AlphaBlocks& blocks)
      : pixels_(in_data, format),
        part_(partOf(*world, pixels_.base(world), part, format.bytesPerPixel)),
        format_(format),
        blocks_(blocks) {
    try {
      reading_ = std::async(std::launch::async, [this] { read(); });
    } catch (const std::system_error&) {
      // Read at wait() instead.
    }
  }
  // Waits for the reader (a destructor that did not wait would block in the future's own).
  ~ConcurrentAlphaRead() {
    if (reading_.valid()) reading_.wait();
  }
  ConcurrentAlphaRead(const ConcurrentAlphaRead&) = delete;
  ConcurrentAlphaRead& operator=(const ConcurrentAlphaRead&) = delete;

  // The blocks read; the reader's error, a host error code, thrown here.
  void wait() {
    if (reading_.valid()) {
      reading_.get();
    } else {
      read();
    }
  }

 private:
  void read() { readAlphaRows(part_.base, part_.world, format_, blocks_); }

  const WorldPixels pixels_;
  const WorldPart part_;
  const WorldFormat& format_;
  AlphaBlocks& blocks_;
  std::future<void> reading_;
};

// The Map Layer's texture outlives no frame: it goes on every path out, a failed step
// included, and on the normal path before the host's context is current again, since the name
// is ours and would mean the host's object there. The input layer's texture is the frame's,
// kept for the next frame of the size.
class FrameTextures {
 public:
  explicit FrameTextures(BevelRenderer& renderer) : renderer_(renderer) {}
  ~FrameTextures() { release(); }
  FrameTextures(const FrameTextures&) = delete;
  FrameTextures& operator=(const FrameTextures&) = delete;

  void release() { releaseMapLayer(renderer_); }

 private:
  BevelRenderer& renderer_;
};

// The render target beginFrame pushes goes on every path out. convertToOutput pops it on the
// normal path; a Render that fails before that (a refused upload or Map Layer) would otherwise
// leave it on the stack, one more half-float target (16.6 MB at 1920 x 1080) per failed frame.
// A frame that blends nothing beneath the bevel draws it straight into the output instead.
class FrameTarget {
 public:
  FrameTarget(RenderFrame& frame, bool straightToOutput)
      : frame_(frame), depth_(frame.targetCount()) {
    // A target refused as it is pushed is on the stack already, and no destructor runs for an
    // object whose construction failed.
    try {
      if (straightToOutput) {
        frame_.beginOutputFrame();
      } else {
        frame_.beginFrame(false, false);
      }
    } catch (...) {
      frame_.discardTargets(depth_);
      throw;
    }
  }
  ~FrameTarget() { frame_.discardTargets(depth_); }
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

 private:
  RenderFrame& frame_;
  size_t depth_;
};

// The host's cancel, asked between the frame's passes while the frame renders: a scrub moves on
// without waiting for a frame no one will see.
class AbortPolling {
 public:
  AbortPolling(RenderFrame& frame, PF_InData* in_data) : frame_(frame) {
    frame_.setAbortCheck([in_data] {
      if (in_data->inter.abort == nullptr) return;
      const PF_Err err = in_data->inter.abort(in_data->effect_ref);
      if (err != PF_Err_NONE) throwHostError(err);
    });
  }
  ~AbortPolling() { frame_.setAbortCheck(nullptr); }
  AbortPolling(const AbortPolling&) = delete;
  AbortPolling& operator=(const AbortPolling&) = delete;

 private:
  RenderFrame& frame_;
};

}  // namespace

namespace {

// The pixels of `rect` counted from (x, y).
PixelRect relativeTo(const PixelRect& rect, int32_t x, int32_t y) {
  return {rect.x0 - x, rect.y0 - y, rect.x1 - x, rect.y1 - y};
}

void renderOnGpu(PF_InData* in_data, PF_LayerDef* input, PF_LayerDef* output,
                 const WorldFormat& format, const MapLayerWorld* mapLayer,
                 const FrameWindow* placed) {
  // A host that skipped Global Setup, or renders after Global Setdown, gets an error, not a
  // context of our own that no Setdown would release.
  if (!globallySetUp()) throwHostError(PF_Err_BAD_CALLBACK_PARAM);

  // Where the worlds lie in the layer: as the host placed them, or the whole layer from its
  // corner, the output over it.
  FrameWindow asked = placed != nullptr ? *placed : FrameWindow::whole(input->width, input->height);
  if (placed == nullptr) asked.output = {0, 0, output->width, output->height};

  int64_t bytesPerPixel = format.bytesPerPixel;
  GLenum pixelType = format.pixelType;
  float multiplier = format.multiplier;
  // Nothing of the layer under the output: it is transparent, with no GPU asked.
  const FrameWindow unaligned =
      FrameWindow::within(asked.layer, asked.canvas, asked.input, asked.output, 1);
  if (unaligned.writesNothing()) {
    copyToOutput({}, 0, 0, output, in_data, format.code, bytesPerPixel, pixelType);
    return;
  }

  HostGLContextGuard guard;
  // Made on this thread's first Render; a failure throws GLContextFault, naming the step, and
  // the guard puts the host's context back.
  HiddenGLContext* context = threadContext();
  context->makeCurrent();
  clearGlErrors();

  // This thread's own renderer and frame: the table's lock is not held from here on, and no
  // other thread's Render touches them.
  RenderState& state = renderStateIn(*context);
  RenderFrame& frame = state.frame;
  BevelRenderer& renderer = state.renderer;
  FrameTextures textures(renderer);
  renderer.keepHighlights = format.keepsHighlights;
  renderer.outputLevels = format.levels();
  readRenderSettings(renderer, in_data, mapLayer);

  // The frame covers the input, started where the maps' pixels start in the whole render.
  const FrameWindow window = FrameWindow::within(asked.layer, asked.canvas, asked.input,
                                                 asked.output, partAlignment(renderer.quality));
  const int32_t width = window.width();
  const int32_t height = window.height();
  if (window.writesNothing()) {
    copyToOutput({}, 0, 0, output, in_data, format.code, bytesPerPixel, pixelType);
    textures.release();
    guard.restore();
    return;
  }
  // Refused before the frame is sized for it: framebuffers the driver cannot make would only
  // raise errors and hand back stale pixels.
  if (!fitsRenderTarget(width, height)) {
    throwHostFault(PF_Err_OUT_OF_MEMORY,
                   "The layer is " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels; this GPU renders at most " +
                       std::to_string(largestRenderTarget()) + " pixels a side.");
  }
  frame.resize(width, height, true, format);
  const AbortPolling polling(frame, in_data);
  frame.pollAbort();

  PassTimer::Frame timing(state.timer);
  Executor executor(frame, state.timer, state.quad);
  GLuint inputTexture = 0;
  // The input's pixels the frame takes, in the world's own.
  const PixelRect part = relativeTo(window.input, asked.input.x0, asked.input.y0);
  ConcurrentAlphaRead alphaRead(in_data, input, part, format, renderer.layerAlpha);
  const double pixels = static_cast<double>(width) * height;
  executor.run(
      kUploadPass,
      [&] {
        // Every pass reads the input at its texels' centres or filters between them itself: an
        // 8-bit layer goes in as it is.
        const GLenum internalFormat = uploadFormat(format.code, false);
        inputTexture = uploadWorld(format.code, input, in_data, &bytesPerPixel, &pixelType,
                                   &multiplier, frame.inputTexture(internalFormat), &part);
      },
      [&] { return transferWork(pixels * static_cast<double>(bytesPerPixel)); });
  executor.pause();
  // The bevel's surface writes the host's pixels itself: without a side it blends over nothing
  // and the frame needs neither a target nor the conversion's pass; a side is drawn into a target
  // first, and the bevel composites itself over it into the output.
  renderer.writesHostOrder = true;
  renderer.outputMultiplier = multiplier;
  renderer.transparentBelow = format.transparentBelow();
  const FrameTarget target(frame, !renderer.drawsSide());
  alphaRead.wait();
  // Decided from the pixels handed over: a part of a layer whose soft edges all lie beyond its
  // reach is bevelled as a hard-edged layer is.
  renderer.hardEdgedLayer = renderer.layerAlpha.onlyHardEdges();
  renderer.render(executor, inputTexture, window);

  executor.run(
      kConversionPass,
      [&] {
        frame.convertToOutput(multiplier, renderer.drewEverywhere ? nullptr : &renderer.drawnArea);
      },
      [&] {
        // One fetch of the target (half floats for 8 bits, floats beyond) into the host's depth.
        const double targetBytes = format.targetFormat == GL_RGBA16F ? 8 : 16;
        return renderer.resultInTarget
                   ? frameConversionWork(pixels, targetBytes, static_cast<double>(bytesPerPixel))
                   : PassWork{};
      });
  const PixelRect written = relativeTo(window.output, window.input.x0, window.input.y0);
  const double writtenPixels =
      static_cast<double>(written.x1 - written.x0) * (written.y1 - written.y0);
  executor.run(
      kReadbackPass,
      [&] {
        copyToOutput(written, window.output.x0 - asked.output.x0,
                     window.output.y0 - asked.output.y0, output, in_data, format.code,
                     bytesPerPixel, pixelType);
      },
      [&] { return transferWork(writtenPixels * static_cast<double>(bytesPerPixel)); });
  executor.pause();
  renderer.afterReadback(frame);
  timing.complete();
  textures.release();
  guard.restore();
}

}  // namespace

void renderLayer(PF_InData* in_data, PF_LayerDef* input, PF_LayerDef* output,
                 const WorldFormat& format, const MapLayerWorld* mapLayer,
                 const FrameWindow* window) {
  try {
    renderOnGpu(in_data, input, output, format, mapLayer, window);
  } catch (HostFault& fault) {
    // The user needs the frame's size beside the GPU's refusal to see what to lower.
    if (fault.code == PF_Err_OUT_OF_MEMORY && fault.message.find(" pixels") == std::string::npos) {
      fault.message += " The layer is " + std::to_string(input->width) + " x " +
                       std::to_string(input->height) + " pixels.";
    }
    throw;
  }
}

PF_Err HandleRender(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                    PF_LayerDef* output) {
  (void)out_data;
  if (params == nullptr || params[0] == nullptr || output == nullptr) {
    throwHostError(PF_Err_BAD_CALLBACK_PARAM);
  }
  // A host without smart render hands both worlds at one depth, marked deep at 16 bits.
  PF_LayerDef* input = &params[0]->u.ld;
  const PF_PixelFormat format = renderWorldFormat(*input);
  if (renderWorldFormat(*output) != format) throwHostError(PF_Err_BAD_CALLBACK_PARAM);
  renderLayer(in_data, input, output, *findWorldFormat(static_cast<uint32_t>(format)), nullptr);
  return PF_Err_NONE;
}

}  // namespace Kestrix::Bevel
