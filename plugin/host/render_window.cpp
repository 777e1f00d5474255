#include "plugin/host/render_window.h"

#include <glbinding/gl33core/gl.h>

#include <string>
#include <vector>

#include "plugin/bevel/passes/executor.h"
#include "plugin/bevel/profiling/pass_costs.h"
#include "plugin/common/host_error.h"
#include "plugin/gpu/alpha_blocks.h"
#include "plugin/gpu/pixel_transfer.h"
#include "plugin/gpu/size_limits.h"
#include "plugin/gpu/world_pixels.h"
#include "plugin/host/render_state.h"

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

// The alpha blocks of the input's pixels `part` (the world's own), read before the upload: they
// say which of its rows hold anything.
void readPartAlpha(PF_InData* in_data, PF_LayerDef* world, const PixelRect& part,
                   const WorldFormat& format, AlphaBlocks& blocks) {
  const WorldPixels pixels(in_data, format);
  const WorldPart read = partOf(*world, pixels.base(world), part, format.bytesPerPixel);
  readAlphaRows(read.base, read.world, format, blocks);
}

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

double renderWindow(const FrameJob& job, const FrameWindow& window) {
  PF_InData* in_data = job.in_data;
  const WorldFormat& format = job.format;
  RenderFrame& frame = job.state.frame;
  BevelRenderer& renderer = job.state.renderer;
  int64_t bytesPerPixel = format.bytesPerPixel;
  GLenum pixelType = format.pixelType;
  float multiplier = format.multiplier;
  const int32_t width = window.width();
  const int32_t height = window.height();
  // Refused before the frame is sized for it: framebuffers the driver cannot make would only
  // raise errors and hand back stale pixels.
  if (!fitsRenderTarget(width, height)) {
    throwHostFault(PF_Err_OUT_OF_MEMORY,
                   "A part of the layer of " + std::to_string(width) + " x " +
                       std::to_string(height) +
                       " pixels is needed at once; this GPU renders at most " +
                       std::to_string(largestRenderTarget()) + " pixels a side.");
  }
  frame.resize(width, height, true, format);
  const AbortPolling polling(frame, in_data);
  frame.pollAbort();

  Executor executor(frame, job.state.timer, job.state.quad);
  GLuint inputTexture = 0;
  // The input's pixels the frame takes, in the world's own.
  const PixelRect part = relativeTo(window.input, job.asked.input.x0, job.asked.input.y0);
  readPartAlpha(in_data, job.input, part, format, renderer.layerAlpha);
  const double pixels = static_cast<double>(width) * height;
  // Only the input's rows of blocks that hold anything cross the bus, the rest of the texture
  // cleared on the GPU: no pass reads a transparent pixel's colour, and its alpha is 0 either way.
  // Worth it only where it leaves out a good share of the input.
  const std::vector<PixelRect> spans = renderer.layerAlpha.known()
                                           ? renderer.layerAlpha.occupiedSpans()
                                           : std::vector<PixelRect>{{0, 0, width, height}};
  double spanPixels = 0;
  for (const PixelRect& span : spans) {
    spanPixels += static_cast<double>(span.x1 - span.x0) * (span.y1 - span.y0);
  }
  constexpr double kWorthLeavingOut = 0.8;
  const bool sparse = spanPixels < kWorthLeavingOut * pixels;
  executor.run(
      kUploadPass,
      [&] {
        // Every pass reads the input at its texels' centres or filters between them itself: an
        // 8-bit layer goes in as it is.
        const GLuint texture = frame.inputTexture(uploadFormat(format.code, false));
        inputTexture = texture;
        if (!sparse) {
          uploadWorld(format.code, job.input, in_data, &bytesPerPixel, &pixelType, &multiplier,
                      texture, &part);
          return;
        }
        frame.clearInputTexture();
        for (const PixelRect& span : spans) {
          const PixelRect rows{part.x0 + span.x0, part.y0 + span.y0, part.x0 + span.x1,
                               part.y0 + span.y1};
          uploadWorld(format.code, job.input, in_data, &bytesPerPixel, &pixelType, &multiplier,
                      texture, &rows, span.x0, span.y0);
        }
      },
      [&] {
        return transferWork((sparse ? spanPixels : pixels) * static_cast<double>(bytesPerPixel));
      });
  executor.pause();
  // The bevel's surface writes the host's pixels itself: without a side it blends over nothing
  // and the frame needs neither a target nor the conversion's pass; a side is drawn into a target
  // first, and the bevel composites itself over it into the output.
  renderer.writesHostOrder = true;
  renderer.outputMultiplier = multiplier;
  renderer.transparentBelow = format.transparentBelow();
  const FrameTarget target(frame, !renderer.drawsSide());
  renderer.hardEdgedLayer = job.hardEdged;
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
  // Only what the surface drew comes back; the rest of the output is transparent.
  const PixelRect written = relativeTo(window.output, window.input.x0, window.input.y0);
  const std::vector<PixelRect>* drawn = renderer.drewEverywhere ? nullptr : &renderer.drawnArea;
  double readPixels = 0;
  for (const PixelRect& rect : drawn != nullptr ? *drawn : std::vector<PixelRect>{written}) {
    const PixelRect inside = intersection(rect, written);
    readPixels += static_cast<double>(inside.x1 - inside.x0) * (inside.y1 - inside.y0);
  }
  executor.run(
      kReadbackPass,
      [&] {
        copyToOutput(written, window.output.x0 - job.asked.output.x0,
                     window.output.y0 - job.asked.output.y0, job.output, in_data, format.code,
                     bytesPerPixel, pixelType, job.clearRest, drawn);
      },
      [&] { return transferWork(readPixels * static_cast<double>(bytesPerPixel)); });
  executor.pause();
  renderer.afterReadback(frame);
  job.state.timer.addTile(executor.peakGpuBytes());
  return executor.peakGpuBytes();
}

}  // namespace Kestrix::Bevel
