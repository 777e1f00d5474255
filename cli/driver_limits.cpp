/*
 * Makes the host's context current for the scope and asks the driver for its texture, renderbuffer
 * and viewport limits. GL_MAX_VIEWPORT_DIMS returns a width and a height, and the least of all
 * four values is the largest side that every limit accepts.
 */
#include "driver_limits.h"

#include <glbinding/gl33core/gl.h>

#include <algorithm>

#include "host_context_scope.h"

using namespace gl33core;

namespace ostra::cli {

int driverTextureLimit(hostsim::Host& host) {
  HostContextScope current(host);
  GLint texture = 0;
  GLint renderbuffer = 0;
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  return std::min({texture, renderbuffer, viewport[0], viewport[1]});
}

}  // namespace ostra::cli
