// Turns the renderer's RGBA result into the host's channel order, colour divided by alpha.
#pragma once

#include <vector>
#include "plugin/gpu/opengl_shader.h"

#include "plugin/gpu/pixel_rect.h"
#include "plugin/gpu/quad_geometry.h"
#include "plugin/gpu/rect_geometry.h"

namespace Kestrix::Bevel {

class FinalConversionPass {
 public:
  FinalConversionPass();
  ~FinalConversionPass() = default;
  FinalConversionPass(const FinalConversionPass&) = delete;
  FinalConversionPass& operator=(const FinalConversionPass&) = delete;

  // Pixels whose alpha is below `transparentBelow`, or 0, come out transparent, colour included.
  // Draws the whole target, or only `area` (of a target `width` x `height`) when one is given.
  void draw(gl::GLuint texture, float multiplier, float transparentBelow,
            const std::vector<PixelRect>* area = nullptr, int32_t width = 0, int32_t height = 0);

 private:
  QuadGeometry quad_;
  RectGeometry area_;
  OpenglShader shader_;
};

}  // namespace Kestrix::Bevel
