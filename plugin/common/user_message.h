// A message for the user: written into return_msg, which the host shows when the command sets
// PF_OutFlag_DISPLAY_ERROR_MESSAGE.
#pragma once

#include "AE_Effect.h"

namespace Kestrix::Bevel {

// printf-style, so that the compiler checks every message against its arguments. Cut to fit
// return_msg; nothing is written without `out_data`.
__attribute__((format(printf, 2, 3))) void reportToUser(PF_OutData* out_data, const char* format,
                                                        ...);

}  // namespace Kestrix::Bevel
