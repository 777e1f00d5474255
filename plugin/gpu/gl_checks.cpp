/*
 * Turns GL errors and framebuffer status into host faults with readable messages, asking the
 * platform's fault injector first. Out-of-memory becomes PF_Err_OUT_OF_MEMORY with a size in
 * megabytes; anything else becomes PF_Err_INTERNAL_STRUCT_DAMAGED with the hex code.
 */
#include "plugin/gpu/gl_checks.h"

#include <glbinding/gl33core/gl.h>

#include <cstdint>
#include <cstdio>

#include "platform/gl_faults.h"
#include "plugin/common/host_error.h"

using namespace gl33core;
using ostra::platform::GlCheck;
using ostra::platform::GlFault;

namespace Kestrix::Bevel {
namespace {

// No context keeps more than a few errors; a bound keeps a broken driver from looping us.
constexpr int kMostErrors = 64;

// Non-positive and NaN sizes, and sizes at or beyond the uint64_t range, become 0, where the cast
// would otherwise be undefined.
uint64_t byteCount(double bytes) {
  return bytes > 0 && bytes < 1.8e19 ? static_cast<uint64_t>(bytes) : 0;
}

// An out-of-memory message carries the size: 13107200 bytes prints as "12.5 MB".
[[noreturn]] void fail(GLenum error, const char* what, double bytes) {
  char text[200];
  if (error == GL_OUT_OF_MEMORY) {
    std::snprintf(text, sizeof text, "The GPU has no memory left for %s (%s).", what,
                  megabytes(bytes).c_str());
    throwHostFault(PF_Err_OUT_OF_MEMORY, text);
  }
  std::snprintf(text, sizeof text, "The GPU driver refused %s (OpenGL error 0x%04X).", what,
                static_cast<unsigned>(error));
  throwHostFault(PF_Err_INTERNAL_STRUCT_DAMAGED, text);
}

GLenum errorOf(GlFault fault) {
  return fault == GlFault::OutOfMemory ? GL_OUT_OF_MEMORY : GL_INVALID_OPERATION;
}

// glGetError runs even when a fault is injected, so the real error flag is consumed either way; an
// injected fault takes precedence over the real error.
void check(GlCheck kind, const char* what, double bytes) {
  const GlFault injected = ostra::platform::injectedGlFault(kind, byteCount(bytes));
  const GLenum error = glGetError();
  if (injected != GlFault::None) fail(errorOf(injected), what, bytes);
  if (error != GL_NO_ERROR) fail(error, what, bytes);
}

}  // namespace

double texelBytes(GLenum internalFormat) {
  switch (internalFormat) {
    case GL_R8:
    case GL_STENCIL_INDEX8:
      return 1;
    case GL_RGBA8:
    case GL_R32F:
      return 4;
    case GL_RGBA16F:
    case GL_RGBA16:
    case GL_RG32F:
      return 8;
    default:
      // Any unlisted format is counted at 16 bytes, the largest size here.
      return 16;
  }
}

std::string megabytes(double bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", bytes / (1024.0 * 1024.0));
  return text;
}

void checkAllocation(const char* what, double bytes) { check(GlCheck::Allocation, what, bytes); }

void checkTransfer(const char* what, double bytes) { check(GlCheck::Transfer, what, bytes); }

void checkFramebuffer(const char* what) {
  const GlFault injected = ostra::platform::injectedGlFault(GlCheck::Framebuffer, 0);
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR) fail(error, what, 0);
  // Real errors are checked first. An injected IncompleteFramebuffer maps to an
  // incomplete-attachment status, and any other injected fault maps to unsupported.
  const GLenum status = injected == GlFault::IncompleteFramebuffer
                            ? GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT
                        : injected != GlFault::None ? GL_FRAMEBUFFER_UNSUPPORTED
                                                    : glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "The GPU driver cannot draw into %s (framebuffer status 0x%04X).", what,
                  static_cast<unsigned>(status));
    throwHostFault(PF_Err_INTERNAL_STRUCT_DAMAGED, text);
  }
}

bool buildRefused() { return ostra::platform::injectedGlFault(GlCheck::Build, 0) != GlFault::None; }

void clearGlErrors() {
  // Stops at the first GL_NO_ERROR or after kMostErrors reads.
  for (int i = 0; i < kMostErrors && glGetError() != GL_NO_ERROR; ++i) {
  }
}

}  // namespace Kestrix::Bevel
