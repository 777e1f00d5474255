// What an error code returned by the module means, in words a user can act on.
#pragma once

#include <string>

#include "hostsim/host.h"

namespace ostra::cli {

// "error 516 (PF_Err_BAD_CALLBACK_PARAM): the effect gave up ...".
std::string describeError(PF_Err err);

}  // namespace ostra::cli
