/* Our stand-in for the host SDK's AE_EffectCBSuites.h: the callback suites (ANSI, handles,
   worlds, pixel formats and pixel data, iteration at deep colour). */
#pragma once

#include "AE_EffectCB.h"
#include "AE_EffectPixelFormat.h"
#include "SPBasic.h"

/* Every record is declared with members aligned to at most 8 bytes, as the host packs them. */
#pragma pack(push, 8)

#ifdef __cplusplus
extern "C" {
#endif

/* Each suite name below goes with one of its version macros; the pair is passed to
   SPBasicSuite::AcquireSuite, which hands back an untyped table pointer that the caller casts to
   the struct for that version. */
#define kPFANSISuite "PF ANSI Suite"
#define kPFANSISuiteVersion1 1
#define kPFHandleSuite "PF Handle Suite"
/* The table is PF_HandleSuite1; the version it is lent under is 2. */
#define kPFHandleSuiteVersion1 2
#define kPFWorldSuite "PF World Suite"
#define kPFWorldSuiteVersion1 1
/* The two world versions have different tables: PF_WorldSuite1 has two slots and PF_WorldSuite2
   three. Casting to the wrong one calls through the wrong slots. */
#define kPFWorldSuiteVersion2 2
#define kPFPixelFormatSuite "PF Pixel Format Suite"
#define kPFPixelFormatSuiteVersion2 2
#define kPFPixelDataSuite "PF Pixel Data Suite"
#define kPFPixelDataSuiteVersion1 1
#define kPFPixelDataSuiteVersion2 2
#define kPFIterate16Suite "PF iterate16 Suite"
#define kPFIterate16SuiteVersion1 1
#define kPFIterateFloatSuite "PF iterateFloat Suite"
#define kPFIterateFloatSuiteVersion1 1

/* This is the per-pixel callback type of PF_IterateFloatSuite1. The caller's opaque refcon comes
   first, then the pixel's x and y, then pointers to the input and output pixels. */
typedef PF_Err (*PF_IteratePixelFloatFunc)(void* refcon, A_long x, A_long y, PF_PixelFloat* in,
                                           PF_PixelFloat* out);

/* The host fills these slots in this order, so position, not name, decides which function a call
   reaches. asin and acos sit after strcpy; moving them would shift them onto other functions. */
typedef struct {
  A_FpLong (*atan)(A_FpLong);
  A_FpLong (*atan2)(A_FpLong, A_FpLong);
  A_FpLong (*ceil)(A_FpLong);
  A_FpLong (*cos)(A_FpLong);
  A_FpLong (*exp)(A_FpLong);
  A_FpLong (*fabs)(A_FpLong);
  A_FpLong (*floor)(A_FpLong);
  A_FpLong (*fmod)(A_FpLong, A_FpLong);
  A_FpLong (*hypot)(A_FpLong, A_FpLong);
  A_FpLong (*log)(A_FpLong);
  A_FpLong (*log10)(A_FpLong);
  A_FpLong (*pow)(A_FpLong, A_FpLong);
  A_FpLong (*sin)(A_FpLong);
  A_FpLong (*sqrt)(A_FpLong);
  A_FpLong (*tan)(A_FpLong);
  /* It is variadic like the C sprintf, and no buffer length is passed, so the destination must
     already be large enough. */
  int (*sprintf)(A_char*, const A_char*, ...);
  A_char* (*strcpy)(A_char*, const A_char*);
  A_FpLong (*asin)(A_FpLong);
  A_FpLong (*acos)(A_FpLong);
} PF_ANSICallbacksSuite1;

typedef struct {
  PF_Handle (*host_new_handle)(A_HandleSize);
  /* This is the only slot that yields a pointer into a handle's memory; the others work on the
     handle itself. */
  void* (*host_lock_handle)(PF_Handle);
  void (*host_unlock_handle)(PF_Handle);
  void (*host_dispose_handle)(PF_Handle);
  A_HandleSize (*host_get_handle_size)(PF_Handle);
  /* The new size comes first and the handle is passed by address, so the call can write a
     different handle back to the caller. */
  PF_Err (*host_resize_handle)(A_HandleSize, PF_Handle*);
} PF_HandleSuite1;

typedef struct {
  PF_Err (*new_world)(PF_ProgPtr, A_long, A_long, PF_NewWorldFlags, PF_EffectWorld*);
  PF_Err (*dispose_world)(PF_ProgPtr, PF_EffectWorld*);
} PF_WorldSuite1;

typedef struct {
  /* Unlike new_world in PF_WorldSuite1, which takes PF_NewWorldFlags, this takes a PF_Boolean and
     an explicit PF_PixelFormat. */
  PF_Err (*PF_NewWorld)(PF_ProgPtr, A_long, A_long, PF_Boolean, PF_PixelFormat, PF_EffectWorld*);
  PF_Err (*PF_DisposeWorld)(PF_ProgPtr, PF_EffectWorld*);
  /* It reads a world's format code without changing the world, which is passed const. */
  PF_Err (*PF_GetPixelFormat)(const PF_EffectWorld*, PF_PixelFormat*);
} PF_WorldSuite2;

typedef struct {
  PF_Err (*PF_AddSupportedPixelFormat)(PF_ProgPtr, PF_PixelFormat);
  PF_Err (*PF_ClearSupportedPixelFormats)(PF_ProgPtr);
} PF_PixelFormatSuite2;

typedef struct {
  PF_Err (*get_pixel_data8)(PF_EffectWorld*, PF_PixelPtr, PF_Pixel8**);
  PF_Err (*get_pixel_data16)(PF_EffectWorld*, PF_PixelPtr, PF_Pixel16**);
  PF_Err (*get_pixel_data_float)(PF_EffectWorld*, PF_PixelPtr, PF_PixelFloat**);
} PF_PixelDataSuite1;

typedef struct {
  PF_Err (*get_pixel_data8)(PF_EffectWorld*, PF_PixelPtr, PF_Pixel8**);
  PF_Err (*get_pixel_data16)(PF_EffectWorld*, PF_PixelPtr, PF_Pixel16**);
  PF_Err (*get_pixel_data_float)(PF_EffectWorld*, PF_PixelPtr, PF_PixelFloat**);
  /* The first three slots repeat PF_PixelDataSuite1 in order and type. This one comes last and
     takes no PF_PixelPtr, only an untyped out pointer. */
  PF_Err (*get_pixel_data_float_gpu)(PF_EffectWorld*, void**);
} PF_PixelDataSuite2;

typedef struct {
  PF_Err (*iterate)(PF_InData*, A_long, A_long, PF_EffectWorld*, const PF_Rect*, void*,
                    PF_IteratePixel16Func, PF_EffectWorld*);
  /* The origin variants add a const PF_Point before the opaque pointer; the other leading
     arguments match iterate. */
  PF_Err (*iterate_origin)(PF_InData*, A_long, A_long, PF_EffectWorld*, const PF_Rect*,
                           const PF_Point*, void*, PF_IteratePixel16Func, PF_EffectWorld*);
  PF_Err (*iterate_origin_non_clip_src)(PF_InData*, A_long, A_long, PF_EffectWorld*, const PF_Rect*,
                                        const PF_Point*, void*, PF_IteratePixel16Func,
                                        PF_EffectWorld*);
} PF_Iterate16Suite1;

typedef struct {
  /* The layout matches PF_Iterate16Suite1 slot for slot. Only the callback type differs, so each
     pixel arrives as PF_PixelFloat. */
  PF_Err (*iterate)(PF_InData*, A_long, A_long, PF_EffectWorld*, const PF_Rect*, void*,
                    PF_IteratePixelFloatFunc, PF_EffectWorld*);
  PF_Err (*iterate_origin)(PF_InData*, A_long, A_long, PF_EffectWorld*, const PF_Rect*,
                           const PF_Point*, void*, PF_IteratePixelFloatFunc, PF_EffectWorld*);
  PF_Err (*iterate_origin_non_clip_src)(PF_InData*, A_long, A_long, PF_EffectWorld*, const PF_Rect*,
                                        const PF_Point*, void*, PF_IteratePixelFloatFunc,
                                        PF_EffectWorld*);
} PF_IterateFloatSuite1;

#ifdef __cplusplus
}
#endif

#pragma pack(pop)
