#include "plugin/bevel/bevel_renderer.h"

#include <glbinding/gl33core/gl.h>

#include "plugin/bevel/height_map_builder.h"
#include "plugin/gpu/opengl_shader.h"

using namespace gl33core;

namespace Kestrix::Bevel {

BevelRenderer::BevelRenderer() : heightMapBuilder(std::make_unique<HeightMapBuilder>()) {}

BevelRenderer::~BevelRenderer() {
  if (mapLayerTexture != 0) {
    const GLuint texture = mapLayerTexture;
    glDeleteTextures(1, &texture);
  }
  bevelArea.release();
  sideArea.release();
  heightMapBuilder.reset();
  surfaceShader.reset();
}

}  // namespace Kestrix::Bevel
