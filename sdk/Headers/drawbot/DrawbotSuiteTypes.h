/* Our stand-in for the host SDK's DrawbotSuiteTypes.h: Drawbot's basic scalar types, object
   references, geometry and colour records, and drawing options. */
#pragma once

#include <stdint.h>

/* Every record is declared with members aligned to at most 8 bytes, as the host packs them. */
#pragma pack(push, 8)

#ifdef __cplusplus
extern "C" {
#endif

/* The host declares these two through its own basic types; the widths are what count. */
typedef uint16_t DRAWBOT_UTF16Char;
typedef uint8_t DRAWBOT_Boolean;

typedef struct _DRAWBOT_DrawRef* DRAWBOT_DrawRef;
typedef struct _DRAWBOT_SupplierRef* DRAWBOT_SupplierRef;
typedef struct _DRAWBOT_SurfaceRef* DRAWBOT_SurfaceRef;
typedef struct _DRAWBOT_PenRef* DRAWBOT_PenRef;
typedef struct _DRAWBOT_PathRef* DRAWBOT_PathRef;
typedef struct _DRAWBOT_BrushRef* DRAWBOT_BrushRef;
typedef struct _DRAWBOT_ImageRef* DRAWBOT_ImageRef;
typedef struct _DRAWBOT_FontRef* DRAWBOT_FontRef;
typedef struct _DRAWBOT_ObjectRef* DRAWBOT_ObjectRef;

typedef int DRAWBOT_FillType;
typedef int DRAWBOT_TextAlignment;
typedef int DRAWBOT_TextTruncation;

/* Options of the functions this interface only passes along. */
typedef int DRAWBOT_PixelLayout;
typedef int DRAWBOT_InterpolationPolicy;
typedef int DRAWBOT_AntiAliasPolicy;
typedef struct _DRAWBOT_Rect32 DRAWBOT_Rect32;
typedef struct _DRAWBOT_MatrixF32 DRAWBOT_MatrixF32;

typedef struct {
  float red;
  float green;
  float blue;
  float alpha;
} DRAWBOT_ColorRGBA;

typedef struct {
  float x;
  float y;
} DRAWBOT_PointF32;

typedef struct {
  float left;
  float top;
  float width;
  float height;
} DRAWBOT_RectF32;

enum {
  kDRAWBOT_FillType_EvenOdd = 0,
  kDRAWBOT_FillType_Winding = 1,
  kDRAWBOT_FillType_Default = 1
};

enum {
  kDRAWBOT_TextAlignment_Left = 0,
  kDRAWBOT_TextAlignment_Center = 1,
  kDRAWBOT_TextAlignment_Right = 2,
  kDRAWBOT_TextAlignment_Default = 0
};

enum {
  kDRAWBOT_TextTruncation_None = 0,
  kDRAWBOT_TextTruncation_End = 1,
  kDRAWBOT_TextTruncation_EndEllipsis = 2,
  kDRAWBOT_TextTruncation_PathEllipsis = 3
};

#ifdef __cplusplus
}
#endif

#pragma pack(pop)
