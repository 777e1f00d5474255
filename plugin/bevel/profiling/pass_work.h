// The work of one full-screen draw as the benchmark's cost model counts it, read from the
// textures the draw actually reads and writes. Makes GL queries: call it only while the pass
// timers are on.
#pragma once

#include <glbinding/gl33core/gl.h>

#include <initializer_list>

#include "plugin/bevel/profiling/pass_timer.h"

namespace Kestrix::Bevel {

// Bytes level 0 of `texture` holds: its size times its format's bytes a texel; 0 for no texture.
double textureBytes(gl::GLuint texture);
// The texture attached as colour 0 of the bound draw framebuffer; 0 when it is no texture.
gl::GLuint boundTarget();
// A draw over the whole of `target`: `fetches` texels and `operations` shader operations a pixel,
// every source read once.
PassWork textureDraw(gl::GLuint target, std::initializer_list<gl::GLuint> sources, double fetches,
                     double operations);
// The same over the whole of the bound draw framebuffer's colour 0, a texture or a renderbuffer
// (the host's output, which the surface may draw straight into).
PassWork boundTargetDraw(std::initializer_list<gl::GLuint> sources, double fetches,
                         double operations);
// The part of a draw's work that falls on `fraction` of its target's pixels.
PassWork share(const PassWork& work, double fraction);

}  // namespace Kestrix::Bevel
