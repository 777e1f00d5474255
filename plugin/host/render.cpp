#include <glbinding/gl33core/gl.h>

#include <algorithm>
#include <string>

#include "plugin/bevel/frame_reach.h"
#include "plugin/bevel/passes/executor.h"
#include "plugin/bevel/passes/tile_plan.h"
#include "plugin/bevel/profiling/pass_costs.h"
#include "plugin/bevel/relief/height_map_builder.h"
#include "plugin/common/host_error.h"
#include "plugin/gpu/alpha_blocks.h"
#include "plugin/gpu/gl_checks.h"
#include "plugin/gpu/gl_objects.h"
#include "plugin/gpu/host_context_guard.h"
#include "plugin/gpu/pixel_transfer.h"
#include "plugin/gpu/size_limits.h"
#include "plugin/gpu/world_format.h"
#include "plugin/gpu/world_pixels.h"
#include "plugin/host/commands.h"
#include "plugin/host/gpu_budget.h"
#include "plugin/host/render_state.h"
#include "plugin/host/render_window.h"
#include "plugin/params/render_settings.h"

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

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

// GPU memory a window holds per pixel of its input at most: the layer's texture, the output, two
// render targets and the stencil at the input's size, and the maps at Quality's scale. Counted by
// the executor at 1920 x 1080 with Extrude and Smooth on, the most any settings hold: 61, 85 and
// 93 bytes a pixel at 8, 16 and 32 bits at Quality High, 28 to 60 at Medium, 22 to 54 at Low;
// this gives 89, 113 and 129, and 41 to 81 and 32 to 72.
double gpuBytesPerPixel(const WorldFormat& format, int32_t quality) {
  const double scale = partAlignment(quality);
  const double input = texelBytes(uploadFormat(format.code, false));
  const double output = texelBytes(format.outputFormat);
  const double targets = 2 * texelBytes(format.targetFormat);
  constexpr double kMapBytes = 64;  // the maps of the flood, height, blur and side, per map pixel
  return input + output + targets + 1 + kMapBytes / (scale * scale);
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

  // Nothing of the layer under the output: it is transparent, with no GPU asked.
  const FrameWindow unaligned =
      FrameWindow::within(asked.layer, asked.canvas, asked.input, asked.output, 1);
  if (unaligned.writesNothing()) {
    copyToOutput({}, 0, 0, output, in_data, format.code, format.bytesPerPixel, format.pixelType);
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
  BevelRenderer& renderer = state.renderer;
  FrameTextures textures(renderer);
  renderer.keepHighlights = format.keepsHighlights;
  renderer.outputLevels = format.levels();
  readRenderSettings(renderer, in_data, mapLayer);

  // The frame covers the input, started where the maps' pixels start in the whole render.
  const int32_t alignment = partAlignment(renderer.quality);
  const FrameWindow window =
      FrameWindow::within(asked.layer, asked.canvas, asked.input, asked.output, alignment);
  // Settings whose reach cannot be read take all of the input for every pixel. Tiles stay exact
  // whatever the reach: the extrusion's rays, the one reach that grows with a setting (Extrude /
  // 200 of a pixel's distance from Extrude Center), are taken in full towards each tile's farthest
  // corner, bounded by the input there is. A far centre on a large layer can so give even the
  // smallest tiles inputs beyond the budget; they are rendered all the same, and only the driver's
  // own refusal fails the frame.
  ReachSettings reachSettings;
  const bool reachKnown = readReachSettings(in_data, &reachSettings);
  const auto reach = [&](const PixelRect& area) {
    constexpr double kAll = 1.0e9;
    return reachKnown ? frameReach(reachSettings, area) : Apron{kAll, kAll};
  };
  // Only what lies within reach of the layer's pixels that hold anything is drawn and read back;
  // the rest of the output is transparent, as the bevel leaves it, filled here.
  const WorldPixels worldPixels(in_data, format);
  const PixelRect taken = relativeTo(window.input, asked.input.x0, asked.input.y0);
  const uint8_t* base = window.empty() ? nullptr : worldPixels.base(input);
  const WorldPart takenPart = partOf(*input, base, taken, format.bytesPerPixel);
  const LayerExtent extent =
      window.empty() ? LayerExtent{} : readLayerExtent(takenPart.base, takenPart.world, format);
  const PixelRect occupied{
      extent.occupied.x0 + window.input.x0, extent.occupied.y0 + window.input.y0,
      extent.occupied.x1 + window.input.x0, extent.occupied.y1 + window.input.y0};
  const bool anything = extent.occupied.x1 > extent.occupied.x0;
  const PixelRect area =
      anything ? grownWithin(occupied, reach(window.output), window.output) : PixelRect{};
  if (window.writesNothing() || area.x1 <= area.x0 || area.y1 <= area.y0) {
    copyToOutput({}, 0, 0, output, in_data, format.code, format.bytesPerPixel, format.pixelType);
    textures.release();
    guard.restore();
    return;
  }

  // In tiles when the whole does not fit the driver or this thread's budget.
  const double budget = gpuMemoryBudget();
  const double perPixel = gpuBytesPerPixel(format, renderer.quality);
  const int32_t largestSide = largestRenderTarget();
  TileLimits limits{reach, window.input,
                    [&](int32_t w, int32_t h) {
                      return w <= largestSide && h <= largestSide &&
                             static_cast<double>(w) * h * perPixel <= budget;
                    },
                    alignment, forcedTileSide()};
  TileSize size = tileSizeFor(area, limits);
  const bool tiled = size.width < area.x1 - area.x0 || size.height < area.y1 - area.y0;
  FrameJob job{in_data, input, output, format, asked, state, extent.onlyHardEdges, !tiled};
  if (tiled) {
    // The output's pixels no tile writes are transparent.
    copyToOutput({}, 0, 0, output, in_data, format.code, format.bytesPerPixel, format.pixelType);
  }
  // Timed as one frame, its tiles' passes added up.
  PassTimer::Frame timing(state.timer);
  // A tile the driver refuses memory for is rendered again in smaller tiles, and so is every tile
  // after it, down to the smallest; then the refusal is the frame's. The tiles still to render, the
  // next last.
  std::vector<PixelRect> pending = tilesOf(area, size);
  std::reverse(pending.begin(), pending.end());
  // Every tile's input one size, the largest any needs.
  TileSize inputSize = largestInput(pending, reach, window.input);
  const auto splitPending = [&](int32_t smaller) {
    size = {smaller, smaller};
    std::vector<PixelRect> split;
    for (const PixelRect& rest : pending) {
      const std::vector<PixelRect> parts = tilesOf(rest, size);
      split.insert(split.end(), parts.rbegin(), parts.rend());
    }
    pending = std::move(split);
    inputSize = largestInput(pending, reach, window.input);
  };
  while (!pending.empty()) {
    const PixelRect tile = pending.back();
    const PixelRect tileInput = tiled ? inputOfSize(grownWithin(tile, reach(tile), window.input),
                                                    inputSize, window.input, alignment)
                                      : grownWithin(tile, reach(tile), window.input);
    const FrameWindow tileWindow =
        FrameWindow::within(asked.layer, asked.canvas, tileInput, tile, alignment);
    const int32_t larger = size.larger();
    const int32_t smaller = std::max((larger / 2 + alignment - 1) / alignment * alignment, 1);
    const bool canSplit = larger > kSmallestTile && smaller < larger;
    double held = 0;
    try {
      held = renderWindow(job, tileWindow);
    } catch (const HostFault& fault) {
      if (fault.code != PF_Err_OUT_OF_MEMORY || !canSplit) throw;
      // What the refused tile left goes; the smaller tiles start afresh.
      renderer.heightMapBuilder->releaseMaps();
      state.frame.releaseGpuObjects();
      clearGlErrors();
      if (job.clearRest) {
        copyToOutput({}, 0, 0, output, in_data, format.code, format.bytesPerPixel,
                     format.pixelType);
        job.clearRest = false;
      }
      splitPending(smaller);
      continue;
    }
    pending.pop_back();
    // The executor counted more than the budget: the tiles still to come are split smaller.
    if (held > budget && canSplit) splitPending(smaller);
  }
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
