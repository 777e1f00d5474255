/* Our stand-in for the host SDK's A.h: the scalar types every other header builds on, the
   time record and the general error codes. Declared from the host's published layout
   (64-bit Windows; identical on Linux x86_64). */
#pragma once

#include <stdint.h>

/* Every record is declared with members aligned to at most 8 bytes, as the host packs them. */
#pragma pack(push, 8)

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t A_long;
typedef uint32_t A_u_long;
typedef int16_t A_short;
typedef uint16_t A_u_short;
typedef char A_char;
typedef uint8_t A_u_char;
typedef uint8_t A_Boolean;
typedef intptr_t A_intptr_t;
typedef int64_t A_longlong;
typedef uint64_t A_u_longlong;
typedef double A_FpLong;
typedef float A_FpShort;
typedef A_long A_Err;
typedef A_u_longlong A_HandleSize;
typedef A_u_short A_UTF16Char;

/* An enumeration stored in one byte by GCC-family compilers and in four by others. */
#if defined(__GNUC__) || defined(__MWERKS__)
typedef A_char A_LegacyEnumType;
#else
typedef A_long A_LegacyEnumType;
#endif

typedef struct {
  A_long value;
  A_u_long scale;
} A_Time;

/* A matrix the AEGP interface hands out; only passed along here. */
typedef struct _A_Matrix4 A_Matrix4;

enum {
  A_Err_NONE = 0,
  A_Err_GENERIC = 1,
  A_Err_STRUCT = 2,
  A_Err_PARAMETER = 3,
  A_Err_ALLOC = 4,
  A_Err_WRONG_THREAD = 5,
  A_Err_CONST_PROJECT_MODIFICATION = 6,
  A_Err_MISSING_SUITE = 13
};

#ifdef __cplusplus
}
#endif

#pragma pack(pop)
