#include "plugin/bevel/relief/side_pass.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "glsl/quad_vert.h"
#include "glsl/side_frag.h"
#include "glsl/side_shown_frag.h"
#include "plugin/bevel/passes/executor.h"
#include "plugin/bevel/profiling/pass_costs.h"
#include "plugin/bevel/relief/map_fill.h"
#include "plugin/gpu/shader_text.h"

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

// Map pixels a cell of where the side is read spans, at a reduced size.
constexpr int32_t kReadCell = 4;

const std::vector<std::string> kSideUniforms = {"t0",    "mapOrigin", "strength", "center",
                                                "cells", "cellSize",  "maxCells"};
const std::vector<std::string> kSideShownUniforms = {"t0", "cellSize"};

std::unique_ptr<OpenglShader> makeProgram(const std::string& fragmentText,
                                          const std::vector<std::string>& uniforms) {
  return std::make_unique<OpenglShader>(glsl::quad_vert, fragmentText, uniforms);
}

}  // namespace

Apron sideApron(const PixelRect& area, const double (&center)[2], double extrude) {
  const double strength = sideRayStrength(extrude);
  const double farX = std::max(std::abs(area.x0 - center[0]), std::abs(area.x1 - center[0]));
  const double farY = std::max(std::abs(area.y0 - center[1]), std::abs(area.y1 - center[1]));
  return {farX * strength + 1.0, farY * strength + 1.0};
}

SidePass::SidePass()
    : program_(makeProgram(glsl::side_frag, kSideUniforms)),
      shownProgram_(makeProgram(glsl::side_shown_frag, kSideShownUniforms)),
      shownAtTexelsProgram_(
          makeProgram(withDefine(glsl::side_shown_frag, "AT_TEXELS"), kSideShownUniforms)) {}

SidePass::~SidePass() = default;

void SidePass::release() {
  cells_.release();
  readCells_.release();
}

void SidePass::run(Executor& executor, MapFill& fill, const SideFrame& f) {
  const double size[2] = {static_cast<double>(f.mapSize[0]), static_cast<double>(f.mapSize[1])};
  // The centre in this frame's map pixels, for the regions over its maps.
  const double center[2] = {f.center[0] - f.mapOrigin[0], f.center[1] - f.mapOrigin[1]};
  const AlphaBlocks& layerAlpha = *f.layerAlpha;
  // Only where a ray can meet the layer; elsewhere the side is empty (what the flood left in the
  // map cleared away).
  region_ = sideRegion(layerAlpha, f.mapSize, f.scale, center, f.extrude);
  if (f.shown != nullptr) region_.keepWhere(*f.shown);
  TileRegion empty = region_;
  empty.invert();
  fill.fill(executor, kSidePass, f.side, size, 0.0f, empty, emptyArea_);
  area_.set(region_.rects(), f.mapSize[0], f.mapSize[1]);
  // A ray's samples lie within half a cell of a point of the shader's walk, and a pixel of
  // rounding besides.
  const MapCells cells =
      cellsWithAlpha(layerAlpha, f.mapSize, f.scale, kSideCell, 0.5 * kSideCell + 1.0);
  const GLuint cellTexture = cells_.upload(cells.columns, cells.rows, cells.bytes.data());
  const double regionShare = static_cast<double>(region_.pixels()) / (size[0] * size[1]);

  // Where the opaque bevel hides the side from every pixel its surface shades, the side is not
  // drawn: most of what its rays take in lies inside the layer. At the layer's own size the
  // surface fetches the side three by three around a pixel, and the mark reads the layer there;
  // at a reduced one it filters it from a dozen pixels each way, and the mark reads cells the
  // layer's blocks say are read where the layer is not opaque.
  if (f.opaqueHidesSide) {
    GLuint readCells = 0;
    if (!f.atTexels) {
      const MapCells read = cellsReadWhereShown(layerAlpha, f.mapSize, f.scale, kReadCell);
      readCells = readCells_.upload(read.columns, read.rows, read.bytes.data());
    }
    executor.draw(
        {.pass = kSidePass,
         .program = f.atTexels ? *shownAtTexelsProgram_ : *shownProgram_,
         .target = f.side,
         .targetSize = size,
         .area = &area_,
         .textures = {{"t0", f.atTexels ? f.layer : readCells, 0}},
         .uniforms =
             [&](OpenglShader& mark) { mark.setFloat("cellSize", static_cast<float>(kReadCell)); },
         .stencil = StencilUse::Mark,
         .stencilBits = 1,
         .clearStencil = true,
         .work = [&] { return sideShownWork(f.side, f.layer, f.atTexels, regionShare); }});
  } else {
    readCells_.release();
  }
  executor.draw({.pass = kSidePass,
                 .program = *program_,
                 .target = f.side,
                 .targetSize = size,
                 .area = &area_,
                 .textures = {{"t0", f.heights, 0}, {"cells", cellTexture, 1}},
                 .uniforms =
                     [&](OpenglShader& program) {
                       program.setVec2("mapOrigin", f.mapOrigin);
                       program.setVec2("center", f.center[0], f.center[1]);
                       program.setFloat("strength", static_cast<float>(sideRayStrength(f.extrude)));
                       program.setFloat("cellSize", static_cast<float>(kSideCell));
                       program.setInt("maxCells", kSideMaxCells);
                     },
                 .stencil = f.opaqueHidesSide ? StencilUse::WhereMarked : StencilUse::Off,
                 .stencilBits = 1,
                 .work =
                     [&] {
                       // The side counted over its whole region: where its surface reads it is
                       // known on the GPU only.
                       return sideWork(f.side, f.heights,
                                       sideCost(region_, cells, kSideCell, center, f.extrude),
                                       regionShare);
                     }});
}

}  // namespace Kestrix::Bevel
