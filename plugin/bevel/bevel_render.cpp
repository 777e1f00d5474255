// The frame's sequence: the reduced-size maps (the distance field, the heights, the blur, the
// side), then the surfaces at the frame's size, each pass run by the executor.
#include <glbinding/gl33core/gl.h>

#include <algorithm>
#include <optional>

#include "plugin/bevel/bevel_renderer.h"
#include "plugin/bevel/field/pass_levels.h"
#include "plugin/bevel/passes/executor.h"
#include "plugin/bevel/profiling/pass_costs.h"
#include "plugin/bevel/regions/frame_regions.h"
#include "plugin/bevel/relief/height_map_builder.h"
#include "plugin/bevel/surface/surface_shading.h"
#include "plugin/gpu/render_frame.h"

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

// The surface's coverage is the layer's alpha at the pixel; two pixels keep rounding out.
constexpr double kCoverageMargin = 2.0;

// The stencil's bits that mark where each surface can show.
constexpr uint32_t kSideMark = 1;
constexpr uint32_t kBevelMark = 2;

SurfaceFrame surfaceFrameOf(const FrameWindow& window, const MapWindow& map) {
  SurfaceFrame f;
  f.frameInLayer[0] = window.input.x0;
  f.frameInLayer[1] = window.input.y0;
  f.layer[0] = window.layer[0];
  f.layer[1] = window.layer[1];
  f.canvasStart[0] = window.canvas.x0;
  f.canvasStart[1] = window.canvas.y0;
  f.canvasEnd[0] = window.canvas.x1;
  f.canvasEnd[1] = window.canvas.y1;
  f.mapScale = map.scale;
  for (int a = 0; a < 2; ++a) {
    f.mapStart[a] = map.canvasStart[a];
    f.mapEnd[a] = map.canvasEnd[a];
    f.mapOrigin[a] = map.origin[a];
  }
  return f;
}

}  // namespace

void BevelRenderer::render(Executor& executor, uint32_t inputTexture, const FrameWindow& window) {
  RenderFrame& frame = executor.frame();
  const int32_t qualityScale = limitQualityScale(qualityScaleFor(quality));
  const MapWindow map = MapWindow::of(window, qualityScale);
  // The flood reaches Bevel End along the axis the host's downsampling shrank least.
  const int32_t levels =
      jumpFloodLevels(bevelEnd / std::min(layerPixels[0], layerPixels[1]), qualityScale);

  const int32_t frameSize[2] = {window.width(), window.height()};
  const int32_t mapPixels[2] = {map.size[0], map.size[1]};
  // The side shows only through the layer's translucent pixels when the bevel over it keeps the
  // layer's alpha: where the layer is opaque, so is the bevel. The side's map is needed only
  // where the side's surface reads it there.
  const bool opaqueHidesSide = bevelKeepsLayerAlpha();
  const TileRegion sideShows =
      opaqueHidesSide
          ? alphaRegion(layerAlpha, frameSize, 1, kCoverageMargin, AlphaBlocks::kTranslucent)
          : TileRegion(frameSize[0], frameSize[1], true);
  const TileRegion sideRead = mapTilesReadBy(sideShows, mapPixels, qualityScale);
  // The centre, a point of the layer, in map pixels.
  const double center[2] = {extrudeCenter[0] / qualityScale, extrudeCenter[1] / qualityScale};

  glDisable(GL_BLEND);
  ReliefFrame relief;
  relief.layer = inputTexture;
  relief.map = map;
  relief.inputOffset[0] = window.input.x0;
  relief.inputOffset[1] = window.input.y0;
  relief.levels = levels;
  relief.bevelEnd = bevelEnd;
  relief.layerPixels[0] = layerPixels[0];
  relief.layerPixels[1] = layerPixels[1];
  relief.smooth = smooth;
  relief.extrude = extrude;
  relief.extrudeCenter[0] = center[0];
  relief.extrudeCenter[1] = center[1];
  relief.hardEdgedLayer = hardEdgedLayer;
  relief.layerAlpha = &layerAlpha;
  relief.sideShown = &sideRead;
  relief.opaqueHidesSide = opaqueHidesSide;
  heightMapBuilder->build(executor, relief);

  frame.pollAbort();
  buildSurfaceShader(mapReadFor(qualityScale));
  const SurfaceFrame placed = surfaceFrameOf(window, map);
  // The target starts transparent, and stays so where the layer has no alpha (the bevel's
  // coverage) and where the side is empty (the side's).
  const TileRegion bevelTiles = alphaRegion(layerAlpha, frameSize, 1, kCoverageMargin);
  bevelArea.set(bevelTiles.rects(), frameSize[0], frameSize[1]);
  TileRegion drawn = bevelTiles;
  const double framePixels = static_cast<double>(frameSize[0]) * frameSize[1];
  // The side's surface is shaded only where its coverage shows, and the bevel's where a colour
  // map's rounds cost more than the mark; elsewhere either would write transparency over the
  // transparent target. Much of the side's area is where no ray met the layer.
  const bool markBevel = mapColourOperations(mapType, mapSize) > kSurfaceOperations;
  // A bevel that writes the host's pixels over a side composites itself over the side's target
  // straight into the output, and only the side's tiles beyond the bevel's are converted. A
  // marked bevel leaves pixels undrawn where the side may show: it is blended as before.
  const bool overSide = drawsSide() && writesHostOrder && !markBevel;
  resultInTarget = drawsSide() ? !overSide : !writesHostOrder;
  GLuint under = 0;
  if (drawsSide() || markBevel) {
    executor.run(
        kSurfacePass, [&] { frame.clearStencil(); }, [&] { return stencilClearWork(framePixels); });
  } else {
    frame.releaseStencil();
  }
  if (drawsSide()) {
    // The side's silhouette is in its map's alpha, at the maps' size.
    const GLuint side = heightMapBuilder->sideTexture();
    const bool sideAtFrame = qualityScale == 1;
    TileRegion sideTiles =
        frameTilesReading(heightMapBuilder->sideTiles(), frameSize, qualityScale);
    sideTiles.keepWhere(sideShows);
    if (qualityScale > 1) {
      // A reduced map's tiles span several of the frame's: the side's surface (and the
      // conversion after it) kept to the frame's tiles its rays reach.
      const double local[2] = {center[0] - map.origin[0], center[1] - map.origin[1]};
      sideTiles.keepWhere(
          sideRegionInFrame(layerAlpha, frameSize, qualityScale, local, extrude, kCoverageMargin));
    }
    sideArea.set(sideTiles.rects(), frameSize[0], frameSize[1]);
    drawn.add(sideTiles);
    // The surface counted over its whole area: where its coverage shows is known on the GPU only.
    const double sideShare = static_cast<double>(sideTiles.pixels()) / framePixels;
    markCoverage(executor, sideArea, placed, side, 3, sideAtFrame, kSideMark,
                 opaqueHidesSide ? inputTexture : 0, sideShare);
    drawSurface(executor, sideArea, placed, side, side, 3, sideAtFrame, 1.0,
                (1 - extrusionDarken) * 0.5, 0.1, 0.05, kSideMark, 0, false, sideShare);
    if (overSide) {
      TileRegion sideOnly = bevelTiles;
      sideOnly.invert();
      sideOnly.keepWhere(sideTiles);
      const double sideOnlyShare = static_cast<double>(sideOnly.pixels()) / framePixels;
      executor.run(
          kConversionPass,
          [&] {
            under = frame.beginOutputOver(static_cast<float>(outputMultiplier), sideOnly.rects());
          },
          [&] { return conversionWork({under}, sideOnlyShare); });
    }
  }
  // The bevel's silhouette is the layer's alpha, at full size, held in the uploaded layer's first
  // channel (the host's order).
  const double bevelShare = static_cast<double>(bevelTiles.pixels()) / framePixels;
  if (markBevel) {
    markCoverage(executor, bevelArea, placed, inputTexture, 0, true, kBevelMark, 0, bevelShare);
  }
  // The bevel over the side, both premultiplied: "over" for colour and alpha alike; or
  // compositing itself over the side's target into the output.
  drawSurface(executor, bevelArea, placed, heightMapBuilder->heightTexture(), inputTexture, 0, true,
              gamma, 1.0, 1.0, 1.0, markBevel ? kBevelMark : 0, under, drawsSide() && !overSide,
              bevelShare);
  executor.pause();

  drewEverywhere = drawn.full();
  drawnArea = drewEverywhere ? std::vector<PixelRect>{} : drawn.rects();
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void BevelRenderer::afterReadback(RenderFrame& frame) {
  if (heightMapBuilder) heightMapBuilder->remakeSecondMap(frame);
}

}  // namespace Kestrix::Bevel
