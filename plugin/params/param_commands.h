// The parameter commands: Params Setup declares the parameters, and the two interface commands
// show and hide them as the user's choices change.
#pragma once

#include "AE_Effect.h"

namespace Kestrix::Bevel {

PF_Err HandleParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                         PF_LayerDef* output);
PF_Err HandleUserChangedParam(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                              void* extra);
PF_Err HandleUpdateParamsUI(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                            PF_LayerDef* output);

}  // namespace Kestrix::Bevel
