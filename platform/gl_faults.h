// What the GPU driver answers the module's checks: after every GL call that allocates or moves
// memory, after binding a framebuffer to draw into, and after building a shader, the module asks
// here before it asks the driver. On Windows nothing is ever injected; on Linux the platform
// library lets a test make any one of those checks fail (see control.h).
#pragma once

#include <cstdint>

#if !defined(_WIN32) && defined(OSTRA_PLATFORM_BUILD)
#define OSTRA_GL_FAULTS_API __attribute__((visibility("default")))
#else
#define OSTRA_GL_FAULTS_API
#endif

namespace ostra::platform {

// What a check is about.
enum class GlCheck : int32_t {
  Allocation,   // textures, renderbuffers, buffers, framebuffers, vertex arrays, programs
  Transfer,     // uploads into textures and buffers, read-back
  Framebuffer,  // a framebuffer bound for drawing
  Build,        // a shader compiled and linked
};

// The answer a test arranged: none, or the fault the driver is to report.
enum class GlFault : int32_t {
  None,
  OutOfMemory,            // GL_OUT_OF_MEMORY
  InvalidOperation,       // GL_INVALID_OPERATION
  IncompleteFramebuffer,  // a status other than GL_FRAMEBUFFER_COMPLETE
  BuildFailure,           // a shader that does not compile or link
};

#if defined(_WIN32)
inline GlFault injectedGlFault(GlCheck, uint64_t) { return GlFault::None; }
#else
// Counts the check and returns the fault arranged for it, if any; `bytes` is what an allocation
// or a transfer moves (0 when unknown).
OSTRA_GL_FAULTS_API GlFault injectedGlFault(GlCheck check, uint64_t bytes);
#endif

}  // namespace ostra::platform
