// What the OpenGL driver holds, asked on the host's own context: the module's contexts share
// the same driver, and it refuses a layer larger than this.
#pragma once

#include "hostsim/host.h"

namespace ostra::cli {

// The largest side of a texture and of a render target (GL_MAX_TEXTURE_SIZE,
// GL_MAX_RENDERBUFFER_SIZE and GL_MAX_VIEWPORT_DIMS, the least of them). Throws
// std::runtime_error when the host's context cannot be made current.
int driverTextureLimit(hostsim::Host& host);

}  // namespace ostra::cli
