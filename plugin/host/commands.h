// The command handlers of the entry point's own subsystem; the parameter commands and the
// header's events are declared by the subsystems that serve them.
#pragma once

#include "AE_Effect.h"

namespace Kestrix::Bevel {

// Routes one host command; never lets an exception out (see dispatch.cpp for the codes).
PF_Err dispatchCommand(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                       PF_LayerDef* output, void* extra);

PF_Err HandleAbout(PF_InData* in_data, PF_OutData* out_data);
PF_Err HandleGlobalSetup(PF_InData* in_data, PF_OutData* out_data);
PF_Err HandleGlobalSetdown(PF_InData* in_data, PF_OutData* out_data);
// Returns 0; every failure is thrown, and reaches the host as 516.
PF_Err HandleRender(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                    PF_LayerDef* output);

}  // namespace Kestrix::Bevel
