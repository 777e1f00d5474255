#include <glbinding/gl33core/gl.h>

#include "plugin/bevel/frame_regions.h"
#include "plugin/bevel/height_map_builder.h"
#include "plugin/bevel/pass_costs.h"
#include "plugin/gpu/fullscreen_quad.h"
#include "plugin/gpu/pass_work.h"
#include "plugin/gpu/render_frame.h"
#include "plugin/gpu/stencil_marks.h"

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

// Map pixels a cell of where the side is read spans, at a reduced size.
constexpr int32_t kReadCell = 4;

}  // namespace

void HeightMapBuilder::buildSide(RenderFrame& frame, GLuint inputTexture, const double (&size)[2],
                                 double extrude, const double* extrudeCenter,
                                 const AlphaBlocks& layerAlpha, const TileRegion* sideShown,
                                 bool opaqueHidesSide) {
  PassTimer& timer = frame.passTimer();
  PassTimer::Scope timed(timer, Pass::Side);
  const int32_t mapSize[2] = {mapSize_[0], mapSize_[1]};
  const double center[2] = {extrudeCenter[0], extrudeCenter[1]};
  const bool atTexels = qualityScale_ == 1;
  // Only where a ray can meet the layer; elsewhere the side is empty (what the flood left in
  // the map cleared away).
  sideRegion_ = sideRegion(layerAlpha, mapSize, center, extrude);
  if (sideShown != nullptr) sideRegion_.keepWhere(*sideShown);
  // Into the map the heights are not in: after the last flood step (and the blur's mask) no
  // pass reads it again.
  const GLuint side = textures_[current_];
  side_ = side;
  TileRegion empty = sideRegion_;
  empty.invert();
  fill(frame, side, size, 0.0f, empty, sideEmptyArea_);
  sideArea_.set(sideRegion_.rects(), mapSize[0], mapSize[1]);
  // A ray's samples lie within half a cell of a point of the shader's walk, and a pixel of
  // rounding besides.
  const MapCells cells = cellsWithAlpha(layerAlpha, mapSize, kSideCell, 0.5 * kSideCell + 1.0);
  const GLuint cellTexture = sideCells_.upload(cells.columns, cells.rows, cells.bytes.data());

  // Where the opaque bevel hides the side from every pixel its surface shades, the side is not
  // drawn: most of what its rays take in lies inside the layer. At the layer's own size the
  // surface fetches the side three by three around a pixel, and the mark reads the layer there;
  // at a reduced one it filters it from a dozen pixels each way, and the mark reads cells the
  // layer's blocks say are read where the layer is not opaque.
  if (opaqueHidesSide) {
    GLuint readCells = 0;
    if (!atTexels) {
      const MapCells read = cellsReadWhereShown(layerAlpha, mapSize, kReadCell);
      readCells = sideReadCells_.upload(read.columns, read.rows, read.bytes.data());
    }
    frame.beginRenderToTexture(side, size, 0);
    frame.clearStencil();
    sideArea_.bind();
    OpenglShader& mark = atTexels ? *sideShownAtTexelsProgram_ : *sideShownProgram_;
    mark.useBuilt();
    mark.enableAttribute3(0, 0, kQuadStride);
    mark.enableAttribute2(1, kQuadUvOffset, kQuadStride);
    mark.setTexture("t0", GL_TEXTURE_2D, atTexels ? inputTexture : readCells, 0);
    mark.setFloat("cellSize", static_cast<float>(kReadCell));
    drawStencilMark(sideArea_.vertexCount(), 1);
    mark.disableAttribute(0);
    mark.disableAttribute(1);
    frame.endRenderToTexture();
  } else {
    sideReadCells_.release();
  }
  drawPass(
      frame, *sideProgram_, side, textures_[1 - current_], size, sideArea_.vertexCount(),
      [&](OpenglShader& program) {
        program.setVec2("mapSize", size[0], size[1]);
        program.setVec2("center", extrudeCenter[0], extrudeCenter[1]);
        program.setFloat("extrude", static_cast<float>(extrude));
        program.setTexture("cells", GL_TEXTURE_2D, cellTexture, 1);
        program.setFloat("cellSize", static_cast<float>(kSideCell));
        program.setInt("maxCells", kSideMaxCells);
      },
      0, opaqueHidesSide);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);

  if (timer.active()) {
    const double regionShare = static_cast<double>(sideRegion_.pixels()) / (size[0] * size[1]);
    if (opaqueHidesSide) {
      const double fetches = atTexels ? 9 : 1;
      timer.addWork(Pass::Side, share(textureDraw(side, {atTexels ? inputTexture : 0}, fetches,
                                                  fetches * kSideShownOperationsPerFetch),
                                      regionShare));
    }
    // The side counted over its whole region: where its surface reads it is known on the GPU
    // only.
    const SideCost cost = sideCost(sideRegion_, cells, kSideCell, extrudeCenter, extrude);
    timer.addWork(Pass::Side,
                  share(textureDraw(side, {textures_[1 - current_]}, cost.fetches, cost.operations),
                        regionShare));
  }
}

}  // namespace Kestrix::Bevel
