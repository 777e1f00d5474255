// Test control surface of the Linux platform library: fail a call, drop an extension, count
// live objects, read the shell calls. Only tests and the host simulator include it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gl_faults.h"

#if defined(OSTRA_PLATFORM_BUILD)
#define OSTRA_CONTROL_API __attribute__((visibility("default")))
#else
#define OSTRA_CONTROL_API
#endif

namespace ostra::platform {

// Calls that a test can make fail.
enum class Call {
  RegisterClassExA,
  CreateWindowExA,
  GetDC,
  ChoosePixelFormat,
  SetPixelFormat,
  wglCreateContext,
  wglCreateContextAttribsARB,
  wglMakeCurrent,
  wglShareLists,
  wglGetProcAddress,
};

struct ShellCall {
  std::string operation;  // empty for a null verb
  std::string file;
  std::string parameters;
  std::string directory;
  int showCommand = 0;
};

struct Counts {
  int liveContexts = 0;
  int liveWindows = 0;
  int liveClasses = 0;
  int contextsCreated = 0;
  int contextsDeleted = 0;
  int makeCurrentCalls = 0;
};

// The next `skip` calls succeed, the one after fails; every later call succeeds again.
OSTRA_CONTROL_API void failCall(Call call, int skip = 0);
// Drops "WGL_ARB_create_context" from the WGL extension string while set.
OSTRA_CONTROL_API void dropCreateContextExtension(bool dropped);
OSTRA_CONTROL_API Counts counts();
OSTRA_CONTROL_API std::vector<std::string> liveClassNames();
OSTRA_CONTROL_API std::vector<ShellCall> shellCalls();
// Forgets every injected failure, the extension drop and the shell calls; counts stay.
OSTRA_CONTROL_API void reset();

// The module's GL checks (gl_faults.h): the `nth` check from now (1 for the next) reports
// `fault`, or, given GlFault::None, the fault its kind naturally meets (an allocation or a
// transfer GL_OUT_OF_MEMORY, a framebuffer incomplete, a shader build failed); 0 disarms. Every
// other check answers as the driver does.
OSTRA_CONTROL_API void failGlCheck(int64_t nth, GlFault fault = GlFault::None);
// Every allocation of more than `bytes` reports GL_OUT_OF_MEMORY, as a driver with that much
// memory left would; 0 lifts the limit.
OSTRA_CONTROL_API void limitGlAllocations(uint64_t bytes);
// Since the last resetGlFaults(): the largest allocation the module asked for, in bytes, and how
// many the limit refused.
struct GlAllocations {
  uint64_t largest = 0;
  int64_t refused = 0;
};
OSTRA_CONTROL_API GlAllocations glAllocations();
// The checks made since the last resetGlFaults(), in order.
OSTRA_CONTROL_API std::vector<GlCheck> glChecks();
// Disarms every GL fault and the limit, and forgets the checks made. reset() does it too.
OSTRA_CONTROL_API void resetGlFaults();

}  // namespace ostra::platform
