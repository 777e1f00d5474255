#include "plugin/bevel/bevel_renderer.h"

#include "plugin/bevel/relief/height_map_builder.h"
#include "plugin/gpu/opengl_shader.h"

namespace Kestrix::Bevel {

BevelRenderer::BevelRenderer() : heightMapBuilder(std::make_unique<HeightMapBuilder>()) {}

BevelRenderer::~BevelRenderer() {
  mapLayerTexture.reset();
  bevelArea.release();
  sideArea.release();
  heightMapBuilder.reset();
  surfaceShader.reset();
}

}  // namespace Kestrix::Bevel
