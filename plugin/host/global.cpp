#include <atomic>

#include "plugin/common/effect_identity.h"
#include "plugin/gpu/gl_context.h"
#include "plugin/gpu/host_context_guard.h"
#include "plugin/host/commands.h"

namespace Kestrix::Bevel {
namespace {

// From Global Setup to Global Setdown. Only Renders in that span are served: a context made
// outside it would have no Setdown to release it.
std::atomic<bool> setUp{false};

}  // namespace

bool globallySetUp() { return setUp.load(); }

PF_Err HandleGlobalSetup(PF_InData* in_data, PF_OutData* out_data) {
  (void)in_data;
  out_data->my_version = kVersionWord;
  out_data->out_flags = kGlobalOutFlags;
  out_data->out_flags2 = kGlobalOutFlags2;
  // No OpenGL yet: the effect can be applied, and its parameters shown and changed, on a system
  // without OpenGL 3.3. Each thread's first Render makes its context and says what failed.
  setUp = true;
  return PF_Err_NONE;
}

PF_Err HandleGlobalSetdown(PF_InData* in_data, PF_OutData* out_data) {
  (void)in_data;
  (void)out_data;
  setUp = false;
  HostGLContextGuard guard;
  // Every rendering thread's renderer and frame go with its context, each deleted with that
  // context current on this thread; the guard then puts back what the host had current.
  destroyAllContexts();
  guard.restore();
  return PF_Err_NONE;
}

}  // namespace Kestrix::Bevel
