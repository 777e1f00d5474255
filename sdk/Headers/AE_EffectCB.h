/* Our stand-in for the host SDK's AE_EffectCB.h: the utility callbacks the host passes in
   PF_InData (with the ANSI and colour tables embedded in them). */
#pragma once

#include "AE_Effect.h"

/* Every record is declared with members aligned to at most 8 bytes, as the host packs them. */
#pragma pack(push, 8)

#ifdef __cplusplus
extern "C" {
#endif

/* Flags for new_world, ORed; CLEAR_PIXELS | DEEP_PIXELS is 0x3. */
typedef A_long PF_NewWorldFlags;
enum {
  PF_NewWorldFlag_NONE = 0x00000000,
  PF_NewWorldFlag_CLEAR_PIXELS = 0x00000001,
  PF_NewWorldFlag_DEEP_PIXELS = 0x00000002,
  PF_NewWorldFlag_RESERVED0 = 0x00000004,
  PF_NewWorldFlag_RESERVED1 = 0x00000008
};

/* Types of the callbacks this interface only passes along. */
typedef A_long PF_ModeFlags;
/* These types appear only in callback signatures; PF_SampPB, PF_CompositeMode and PF_MaskWorld are
   never defined here, so they are handled through pointers. */
typedef A_long PF_XferMode;
typedef A_u_long PF_KernelFlags;
typedef A_long PF_CallbackID;
typedef A_long PF_PlatDataID;
typedef struct _PF_SampPB PF_SampPB;
typedef struct _PF_CompositeMode PF_CompositeMode;
typedef struct _PF_MaskWorld PF_MaskWorld;
typedef PF_Err (*PF_CallbackFunc)(void);
/* The function type iterate and iterate_origin take next to a void* refcon; it receives x, y and
   one input and one output 8-bit pixel. */
typedef PF_Err (*PF_IteratePixel8Func)(void* refcon, A_long x, A_long y, PF_Pixel* in,
                                       PF_Pixel* out);
/* The 16-bit counterpart, taken by iterate16 and its origin variants. */
typedef PF_Err (*PF_IteratePixel16Func)(void* refcon, A_long x, A_long y, PF_Pixel16* in,
                                        PF_Pixel16* out);

/* Math and string functions stored by position: 19 function pointers then one A_long, padded to
   160 bytes on 64-bit, all embedded in PF_UtilCallbacks. */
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
  /* Variadic, so arguments after the format undergo default promotions; a float passed here
     arrives as a double. */
  int (*sprintf)(A_char*, const A_char*, ...);
  A_char* (*strcpy)(A_char*, const A_char*);
  A_FpLong (*asin)(A_FpLong);
  A_FpLong (*acos)(A_FpLong);
  A_long ansi_procs[1];
} PF_ANSICallbacks;

/* Eight function pointers, 64 bytes, embedded right after the ANSI table. */
typedef struct {
  PF_Err (*RGBtoHLS)(PF_ProgPtr, PF_Pixel*, PF_Fixed*);
  PF_Err (*HLStoRGB)(PF_ProgPtr, PF_Fixed*, PF_Pixel*);
  PF_Err (*RGBtoYIQ)(PF_ProgPtr, PF_Pixel*, PF_Fixed*);
  PF_Err (*YIQtoRGB)(PF_ProgPtr, PF_Fixed*, PF_Pixel*);
  PF_Err (*Luminance)(PF_ProgPtr, PF_Pixel*, A_long*);
  PF_Err (*Hue)(PF_ProgPtr, PF_Pixel*, A_long*);
  PF_Err (*Lightness)(PF_ProgPtr, PF_Pixel*, A_long*);
  PF_Err (*Saturation)(PF_ProgPtr, PF_Pixel*, A_long*);
} PF_ColorCallbacks;

/* Members are reached by offset, so their order and every slot must match the host's layout;
   inserting or removing one would shift every later function pointer. */
typedef struct _PF_UtilCallbacks {
  PF_Err (*begin_sampling)(PF_ProgPtr, PF_Quality, PF_ModeFlags, PF_SampPB*);
  PF_Err (*subpixel_sample)(PF_ProgPtr, PF_Fixed, PF_Fixed, const PF_SampPB*, PF_Pixel*);
  PF_Err (*area_sample)(PF_ProgPtr, PF_Fixed, PF_Fixed, const PF_SampPB*, PF_Pixel*);
  /* A plain pointer slot that keeps every member after it at its offset. */
  void* get_batch_func_is_deprecated;
  PF_Err (*end_sampling)(PF_ProgPtr, PF_Quality, PF_ModeFlags, PF_SampPB*);
  PF_Err (*composite_rect)(PF_ProgPtr, PF_Rect*, A_long, PF_EffectWorld*, A_long, A_long, PF_Field,
                           PF_XferMode, PF_EffectWorld*);
  PF_Err (*blend)(PF_ProgPtr, const PF_EffectWorld*, const PF_EffectWorld*, PF_Fixed,
                  PF_EffectWorld*);
  PF_Err (*convolve)(PF_ProgPtr, PF_EffectWorld*, const PF_Rect*, PF_KernelFlags, A_long, void*,
                     void*, void*, void*, PF_EffectWorld*);
  PF_Err (*copy)(PF_ProgPtr, PF_EffectWorld*, PF_EffectWorld*, PF_Rect*, PF_Rect*);
  PF_Err (*fill)(PF_ProgPtr, const PF_Pixel*, const PF_Rect*, PF_EffectWorld*);
  PF_Err (*gaussian_kernel)(PF_ProgPtr, A_FpLong, PF_KernelFlags, A_FpLong, A_long*, void*);
  PF_Err (*iterate)(PF_InData*, A_long, A_long, PF_EffectWorld*, const PF_Rect*, void*,
                    PF_IteratePixel8Func, PF_EffectWorld*);
  PF_Err (*premultiply)(PF_ProgPtr, A_long, PF_EffectWorld*);
  PF_Err (*premultiply_color)(PF_ProgPtr, PF_EffectWorld*, const PF_Pixel*, A_long,
                              PF_EffectWorld*);
  PF_Err (*new_world)(PF_ProgPtr, A_long, A_long, PF_NewWorldFlags, PF_EffectWorld*);
  PF_Err (*dispose_world)(PF_ProgPtr, PF_EffectWorld*);
  PF_Err (*iterate_origin)(PF_InData*, A_long, A_long, PF_EffectWorld*, const PF_Rect*,
                           const PF_Point*, void*, PF_IteratePixel8Func, PF_EffectWorld*);
  PF_Err (*iterate_lut)(PF_InData*, A_long, A_long, PF_EffectWorld*, const PF_Rect*, A_u_char*,
                        A_u_char*, A_u_char*, A_u_char*, PF_EffectWorld*);
  PF_Err (*transfer_rect)(PF_ProgPtr, PF_Quality, PF_ModeFlags, PF_Field, const PF_Rect*,
                          const PF_EffectWorld*, const PF_CompositeMode*, const PF_MaskWorld*,
                          A_long, A_long, PF_EffectWorld*);
  PF_Err (*transform_world)(PF_ProgPtr, PF_Quality, PF_ModeFlags, PF_Field, const PF_EffectWorld*,
                            const PF_CompositeMode*, const PF_MaskWorld*, const PF_FloatMatrix*,
                            A_long, PF_Boolean, const PF_Rect*, PF_EffectWorld*);
  /* host_new_handle takes an A_u_longlong size and returns a PF_Handle; host_lock_handle yields a
     pointer to its bytes, and host_unlock_handle and host_dispose_handle take the handle back. */
  PF_Handle (*host_new_handle)(A_u_longlong);
  void* (*host_lock_handle)(PF_Handle);
  void (*host_unlock_handle)(PF_Handle);
  void (*host_dispose_handle)(PF_Handle);
  PF_Err (*get_callback_addr)(PF_ProgPtr, PF_Quality, PF_ModeFlags, PF_CallbackID,
                              PF_CallbackFunc*);
  /* Variadic like sprintf, so its trailing arguments are passed with default promotions. */
  PF_Err (*app)(PF_ProgPtr, A_long, ...);
  /* Embedded by value, so get_platform_data and all later members sit after the 160-byte ANSI
     table and the 64-byte colour table. */
  PF_ANSICallbacks ansi;
  PF_ColorCallbacks colorCB;
  PF_Err (*get_platform_data)(PF_ProgPtr, PF_PlatDataID, void*);
  A_u_longlong (*host_get_handle_size)(PF_Handle);
  PF_Err (*iterate_origin_non_clip_src)(PF_InData*, A_long, A_long, PF_EffectWorld*, const PF_Rect*,
                                        const PF_Point*, void*, PF_IteratePixel8Func,
                                        PF_EffectWorld*);
  PF_Err (*iterate_generic)(A_long, void*, PF_Err (*)(void*, A_long, A_long, A_long));
  /* Takes the size first and the handle by address rather than by value. */
  PF_Err (*host_resize_handle)(A_u_longlong, PF_Handle*);
  PF_Err (*subpixel_sample16)(PF_ProgPtr, PF_Fixed, PF_Fixed, const PF_SampPB*, PF_Pixel16*);
  PF_Err (*area_sample16)(PF_ProgPtr, PF_Fixed, PF_Fixed, const PF_SampPB*, PF_Pixel16*);
  PF_Err (*fill16)(PF_ProgPtr, const PF_Pixel16*, const PF_Rect*, PF_EffectWorld*);
  PF_Err (*premultiply_color16)(PF_ProgPtr, PF_EffectWorld*, const PF_Pixel16*, A_long,
                                PF_EffectWorld*);
  PF_Err (*iterate16)(PF_InData*, A_long, A_long, PF_EffectWorld*, const PF_Rect*, void*,
                      PF_IteratePixel16Func, PF_EffectWorld*);
  PF_Err (*iterate_origin16)(PF_InData*, A_long, A_long, PF_EffectWorld*, const PF_Rect*,
                             const PF_Point*, void*, PF_IteratePixel16Func, PF_EffectWorld*);
  PF_Err (*iterate_origin_non_clip_src16)(PF_InData*, A_long, A_long, PF_EffectWorld*,
                                          const PF_Rect*, const PF_Point*, void*,
                                          PF_IteratePixel16Func, PF_EffectWorld*);
  /* Turn a world's untyped data pointer into a typed 8-bit or 16-bit pixel pointer, written
     through the last argument. */
  PF_Err (*get_pixel_data8)(PF_EffectWorld*, PF_PixelPtr, PF_Pixel8**);
  PF_Err (*get_pixel_data16)(PF_EffectWorld*, PF_PixelPtr, PF_Pixel16**);
  /* A trailing reserved slot that ends the record at the host's size. */
  A_long reserved[1];
} PF_UtilCallbacks;

#ifdef __cplusplus
}
#endif

#pragma pack(pop)
