/*
 * Draws a texture through the final-conversion shader, over the whole quad or over a set of
 * rectangles, with the 16-bit multiplier and the alpha threshold passed as uniforms.
 */
#include "plugin/gpu/final_conversion_pass.h"

#include "glsl/final_conversion_frag.h"
#include "glsl/quad_vert.h"
#include "plugin/gpu/fullscreen_quad.h"

using namespace gl33core;

namespace Kestrix::Bevel {

FinalConversionPass::FinalConversionPass()
    : shader_(glsl::quad_vert, glsl::final_conversion_frag,
              {"videoTexture", "multiplier16bit", "transparentBelow"}) {}

void FinalConversionPass::draw(GLuint texture, float multiplier, float transparentBelow,
                               const std::vector<PixelRect>* area, int32_t width, int32_t height) {
  shader_.useBuilt();
  int32_t vertexCount = kQuadVertexCount;
  if (area != nullptr) {
    area_.set(*area, width, height);
    // The rectangle mesh's vertex count replaces the quad's; an empty area gives 0, which skips
    // the draw but still resets the attribute state.
    vertexCount = area_.vertexCount();
  } else {
    quad_.bind();
  }
  // Both branches use the quad's stride and UV offset for the attribute layout.
  shader_.enableAttribute3(0, 0, kQuadStride);
  shader_.enableAttribute2(1, kQuadUvOffset, kQuadStride);
  shader_.setTexture("videoTexture", GL_TEXTURE_2D, texture, 0);
  shader_.setFloat("multiplier16bit", multiplier);
  shader_.setFloat("transparentBelow", transparentBelow);
  if (vertexCount > 0) glDrawArrays(GL_TRIANGLES, 0, vertexCount);
  shader_.disableAttribute(0);
  shader_.disableAttribute(1);
  // Unbinds the vertex array and buffer so that later passes start with neither bound.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace Kestrix::Bevel
