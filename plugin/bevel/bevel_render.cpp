#include <glbinding/gl33core/gl.h>

#include <algorithm>
#include <optional>

#include "plugin/bevel/bevel_renderer.h"
#include "plugin/bevel/frame_regions.h"
#include "plugin/bevel/height_map_builder.h"
#include "plugin/bevel/pass_costs.h"
#include "plugin/bevel/pass_levels.h"
#include "plugin/gpu/pass_work.h"
#include "plugin/gpu/render_frame.h"

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

// The surface's coverage is the layer's alpha at the pixel; two pixels keep rounding out.
constexpr double kCoverageMargin = 2.0;

// The stencil's bits that mark where each surface can show.
constexpr uint32_t kSideMark = 1;
constexpr uint32_t kBevelMark = 2;

}  // namespace

void BevelRenderer::render(RenderFrame& frame, uint32_t inputTexture, const double (&viewSize)[2]) {
  const int32_t qualityScale = qualityScaleFor(quality);
  // The flood reaches Bevel End along the axis the host's downsampling shrank least.
  const int32_t levels =
      jumpFloodLevels(bevelEnd / std::min(layerPixels[0], layerPixels[1]), qualityScale);

  const int32_t frameSize[2] = {static_cast<int32_t>(viewSize[0]),
                                static_cast<int32_t>(viewSize[1])};
  const std::array<int32_t, 2> reduced = reducedSize(viewSize[0], viewSize[1], qualityScale);
  const int32_t mapPixels[2] = {reduced[0], reduced[1]};
  // The side shows only through the layer's translucent pixels when the bevel over it keeps the
  // layer's alpha: where the layer is opaque, so is the bevel. The side's map is needed only
  // where the side's surface reads it there.
  const bool opaqueHidesSide = bevelKeepsLayerAlpha();
  const TileRegion sideShows = opaqueHidesSide ? alphaRegion(layerAlpha, frameSize, kCoverageMargin,
                                                             AlphaBlocks::kTranslucent)
                                               : TileRegion(frameSize[0], frameSize[1], true);
  const TileRegion sideRead = mapTilesReadBy(sideShows, mapPixels, frameSize);

  glDisable(GL_BLEND);
  heightMapBuilder->build(frame, inputTexture, viewSize, qualityScale, levels, bevelEnd,
                          layerPixels, smooth, extrude, extrudeCenter, hardEdgedLayer, layerAlpha,
                          &sideRead, opaqueHidesSide);

  frame.pollAbort();
  buildSurfaceShader(mapReadFor(heightMapBuilder->qualityScale(), mapPixels, frameSize));
  // The target starts transparent, and stays so where the layer has no alpha (the bevel's
  // coverage) and where the side is empty (the side's).
  const TileRegion bevelTiles = alphaRegion(layerAlpha, frameSize, kCoverageMargin);
  bevelArea.set(bevelTiles.rects(), frameSize[0], frameSize[1]);
  TileRegion drawn = bevelTiles;
  const double framePixels = viewSize[0] * viewSize[1];
  std::optional<PassTimer::Scope> timed(std::in_place, frame.passTimer(), Pass::Surface);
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
    frame.clearStencil();
  } else {
    frame.releaseStencil();
  }
  // The side's silhouette is in its map's alpha; the bevel's is the layer's alpha, at full size,
  // held in the uploaded layer's first channel (the host's order).
  PassTimer& timer = frame.passTimer();
  // A mark over `fraction` of the frame: the coverage's texel and a byte of stencil a pixel.
  const auto markWork = [&](GLuint coverage, double fraction) {
    return drawWork(framePixels * fraction, 1, textureBytes(coverage) * fraction, 1,
                    kCoverageMarkOperations);
  };
  if (timer.active() && (drawsSide() || markBevel)) {
    timer.addWork(Pass::Surface, drawWork(framePixels, 0, 0, 1, 0));
  }
  const bool customLayer = mapType == kCustomLayerMap;
  const double surfaceOperations = kSurfaceOperations + mapColourOperations(mapType, mapSize);
  const double surfaceFetches = kSurfaceFetches + (customLayer ? 1 : 0);
  const GLuint mapLayer = customLayer ? mapLayerTexture : 0;
  if (drawsSide()) {
    const GLuint side = heightMapBuilder->sideTexture();
    TileRegion sideTiles = frameTilesReading(heightMapBuilder->sideTiles(), mapPixels, frameSize);
    sideTiles.keepWhere(sideShows);
    if (heightMapBuilder->qualityScale() > 1) {
      // A reduced map's tiles span several of the frame's: the side's surface (and the
      // conversion after it) kept to the frame's tiles its rays reach.
      sideTiles.keepWhere(sideRegionInFrame(layerAlpha, frameSize, mapPixels, extrudeCenter,
                                            extrude, kCoverageMargin));
    }
    sideArea.set(sideTiles.rects(), frameSize[0], frameSize[1]);
    drawn.add(sideTiles);
    markCoverage(sideArea, side, 3, viewSize, kSideMark, opaqueHidesSide ? inputTexture : 0);
    drawSurface(sideArea, side, side, 3, viewSize, 1.0, (1 - extrusionDarken) * 0.5, 0.1, 0.05,
                kSideMark);
    if (timer.active()) {
      // The surface counted over its whole area: where its coverage shows is known on the GPU
      // only.
      const double sideShare = static_cast<double>(sideTiles.pixels()) / framePixels;
      timer.addWork(Pass::Surface, markWork(side, sideShare));
      timer.addWork(
          Pass::Surface,
          share(boundTargetDraw({side, mapLayer}, surfaceFetches, surfaceOperations), sideShare));
    }
    if (overSide) {
      TileRegion sideOnly = bevelTiles;
      sideOnly.invert();
      sideOnly.keepWhere(sideTiles);
      timed.reset();
      PassTimer::Scope converting(timer, Pass::Conversion);
      under = frame.beginOutputOver(static_cast<float>(outputMultiplier), sideOnly.rects());
      if (timer.active()) {
        // One fetch of the target a pixel into the host's depth, as the final conversion.
        const double sideOnlyShare = static_cast<double>(sideOnly.pixels()) / framePixels;
        timer.addWork(Pass::Conversion,
                      share(boundTargetDraw({under}, 1, kConversionOperations), sideOnlyShare));
      }
    } else {
      // The bevel over the side, both premultiplied: "over" for colour and alpha alike.
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
  }
  if (!timed) timed.emplace(frame.passTimer(), Pass::Surface);
  if (markBevel) markCoverage(bevelArea, inputTexture, 0, viewSize, kBevelMark);
  drawSurface(bevelArea, heightMapBuilder->heightTexture(), inputTexture, 0, viewSize, gamma, 1.0,
              1.0, 1.0, markBevel ? kBevelMark : 0, under);
  if (timer.active()) {
    const double bevelShare = static_cast<double>(bevelTiles.pixels()) / framePixels;
    if (markBevel) timer.addWork(Pass::Surface, markWork(inputTexture, bevelShare));
    // Over the side, the side's target is read as well (blended into it, or fetched).
    timer.addWork(Pass::Surface,
                  share(boundTargetDraw({heightMapBuilder->heightTexture(), inputTexture, mapLayer,
                                         under != 0    ? under
                                         : drawsSide() ? boundTarget()
                                                       : 0},
                                        surfaceFetches + (under != 0 ? 1 : 0), surfaceOperations),
                        bevelShare));
  }

  drewEverywhere = drawn.full();
  drawnArea = drewEverywhere ? std::vector<PixelRect>{} : drawn.rects();
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void BevelRenderer::afterReadback(RenderFrame& frame) {
  if (heightMapBuilder) heightMapBuilder->remakeSecondMap(frame);
}

}  // namespace Kestrix::Bevel
