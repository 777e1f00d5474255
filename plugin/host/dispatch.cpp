#include <exception>
#include <new>

#include "plugin/common/host_error.h"
#include "plugin/common/user_message.h"
#include "plugin/gpu/gl_context_fault.h"
#include "plugin/host/commands.h"
#include "plugin/params/param_commands.h"
#include "plugin/ui/header_event.h"

namespace Kestrix::Bevel {

// Every failure ends at this boundary: an exception that reached the host would take the whole
// application down. A fault with a message gives its code and shows its message; integer codes
// give the host's cancel and out-of-memory as they are and PF_Err_BAD_CALLBACK_PARAM otherwise;
// memory exhaustion becomes PF_Err_OUT_OF_MEMORY; a context that cannot be made (shown with the
// step that failed), a Drawbot failure or any other exception becomes
// PF_Err_INTERNAL_STRUCT_DAMAGED. The handlers' context guards have
// restored the host's OpenGL contexts by the time the exception arrives here.
PF_Err dispatchCommand(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                       PF_LayerDef* output, void* extra) {
  try {
    switch (cmd) {
      case PF_Cmd_ABOUT:
        return HandleAbout(in_data, out_data);
      case PF_Cmd_GLOBAL_SETUP:
        return HandleGlobalSetup(in_data, out_data);
      case PF_Cmd_GLOBAL_SETDOWN:
        return HandleGlobalSetdown(in_data, out_data);
      case PF_Cmd_PARAMS_SETUP:
        return HandleParamsSetup(in_data, out_data, params, output);
      case PF_Cmd_RENDER:
        return HandleRender(in_data, out_data, params, output);
      case PF_Cmd_SMART_PRE_RENDER:
        return HandleSmartPreRender(in_data, out_data, extra);
      case PF_Cmd_SMART_RENDER:
        return HandleSmartRender(in_data, out_data, extra);
      case PF_Cmd_USER_CHANGED_PARAM:
        return HandleUserChangedParam(in_data, out_data, params, extra);
      case PF_Cmd_UPDATE_PARAMS_UI:
        return HandleUpdateParamsUI(in_data, out_data, params, output);
      case PF_Cmd_EVENT:
        return HandleEvent(in_data, out_data, params, output, extra);
      default:
        return PF_Err_NONE;
    }
  } catch (const HostFault& fault) {
    reportToUser(out_data, "%s", fault.message.c_str());
    return fault.code;
  } catch (int code) {
    return hostCodeFor(code);
  } catch (const GLContextFault& fault) {
    reportToUser(out_data, "Ostra Quellon needs OpenGL 3.3, which is not available here: %s.",
                 fault.cause);
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
  } catch (const std::bad_alloc&) {
    return PF_Err_OUT_OF_MEMORY;
  } catch (...) {
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
  }
}

}  // namespace Kestrix::Bevel
