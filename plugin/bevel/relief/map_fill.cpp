/*
 * Draws a constant into chosen tiles of a map with one small fill program, through rectangle
 * geometry that each caller keeps for itself.
 */
#include "plugin/bevel/relief/map_fill.h"

#include "glsl/fill_frag.h"
#include "glsl/quad_vert.h"
#include "plugin/bevel/passes/executor.h"

namespace Kestrix::Bevel {

MapFill::MapFill()
    : program_(std::make_unique<OpenglShader>(glsl::quad_vert, glsl::fill_frag,
                                              std::vector<std::string>{"value"})) {}

void MapFill::fill(Executor& executor, const PassDecl& pass, gl::GLuint texture,
                   const double (&size)[2], float value, const TileRegion& area,
                   RectGeometry& geometry) {
  // An empty area draws nothing and leaves the caller's geometry as it was.
  if (area.empty()) return;
  geometry.set(area.rects(), area.width(), area.height());
  // The value fills the first two channels; the last two are always 0.
  const double values[4] = {value, value, 0, 0};
  executor.draw({.pass = pass,
                 .program = *program_,
                 .target = texture,
                 .targetSize = size,
                 .area = &geometry,
                 .uniforms = [&](OpenglShader& program) { program.setVec4("value", values); }});
}

}  // namespace Kestrix::Bevel
