/* Our stand-in for the host SDK's SPTypes.h: the basic suite's scalar types. */
#pragma once

#include "SPConfig.h"
#include "SPErrorCodes.h"

typedef int SPErr;
typedef int SPBoolean;
