// Every GL call that allocates or moves memory is checked where it happens, and every framebuffer
// where it is bound for drawing: a driver's refusal ends the frame with the host's out-of-memory
// code or, for any other failure, the internal-error code, each with a message the host shows.
// A refused allocation never becomes a black, partial or stale frame reported as done.
#pragma once

#include <glbinding/gl33core/gl.h>

#include <string>

namespace Kestrix::Bevel {

// Throw HostFault when the driver reports an error since the last check: PF_Err_OUT_OF_MEMORY
// for GL_OUT_OF_MEMORY, PF_Err_INTERNAL_STRUCT_DAMAGED for any other. `what` names what was
// made or moved, for the message; `bytes` is its size.
void checkAllocation(const char* what, double bytes);
void checkTransfer(const char* what, double bytes);
// The same for the framebuffer bound for drawing, which must also be complete.
void checkFramebuffer(const char* what);
// Whether a shader's build is to be taken as failed although the driver built it (a test's
// fault standing in for a driver that refuses).
bool buildRefused();
// Errors left from before a frame (a failed frame may leave one) are forgotten; bounded.
void clearGlErrors();

// Bytes a texel of `internalFormat` holds.
double texelBytes(gl::GLenum internalFormat);
// "12.5 MB", for messages.
std::string megabytes(double bytes);

}  // namespace Kestrix::Bevel
