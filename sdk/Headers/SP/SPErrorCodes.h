/* Our stand-in for the host SDK's SPErrorCodes.h: the basic suite's success code. */
#pragma once

#define kSPNoError 0
