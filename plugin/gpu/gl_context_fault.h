// The failure to make one of the module's OpenGL contexts.
#pragma once

#include <cstdint>

namespace Kestrix::Bevel {

// Thrown when a context cannot be made; the code is always 1. `cause` names the step that failed,
// for the message the host shows the user (a static text, so that throwing allocates nothing).
struct GLContextFault {
  int32_t code = 1;
  const char* cause = "";
};

}  // namespace Kestrix::Bevel
