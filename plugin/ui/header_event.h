// The header control's events: draw it, open the maker's page on a click, show a pointing hand
// over it.
#pragma once

#include "AE_Effect.h"

namespace Kestrix::Bevel {

PF_Err HandleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                   PF_LayerDef* output, void* extra);

}  // namespace Kestrix::Bevel
