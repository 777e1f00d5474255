/* Our stand-in for the host SDK's adobesdk/config/AdobesdkTypes.h: the scalar types shared by
   the adobesdk headers. */
#pragma once

#include <stdint.h>

typedef uint16_t ADOBESDK_UTF16Char;
typedef uint8_t ADOBESDK_Boolean;

typedef ADOBESDK_UTF16Char DRAWBOT_UTF16Char;
typedef ADOBESDK_Boolean DRAWBOT_Boolean;
