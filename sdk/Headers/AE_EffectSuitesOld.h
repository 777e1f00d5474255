/* Our stand-in for the host SDK's AE_EffectSuitesOld.h: the earlier versions of the
   application and custom interface suites, which are the versions this effect borrows. */
#pragma once

/* Every record is declared with members aligned to at most 8 bytes, as the host packs them. */
#pragma pack(push, 8)

#ifdef __cplusplus
extern "C" {
#endif

/* "PF AE App Suite" lent as version 6 has the table PFAppSuite4. */
#define kPFAppSuiteVersion4 6
#define kPFEffectCustomUISuiteVersion1 1

typedef struct {
  PF_Err (*PF_AppGetBgColor)(PF_App_Color*);
  PF_Err (*PF_AppGetColor)(PF_App_ColorType, PF_App_Color*);
  PF_Err (*PF_GetPersonalInfo)(PF_AppPersonalTextInfo*);
  PF_Err (*PF_GetFontStyleSheet)(PF_FontStyleSheet, PF_FontName*, A_short*, A_short*, A_short*);
  PF_Err (*PF_SetCursor)(PF_CursorType);
  PF_Err (*PF_IsRenderEngine)(PF_Boolean*);
  PF_Err (*PF_AppColorPickerDialog)(const A_char*, const PF_PixelFloat*, PF_Boolean,
                                    PF_PixelFloat*);
  PF_Err (*PF_GetMouse)(PF_Point*);
  PF_Err (*PF_InvalidateRect)(const PF_ContextH, const PF_Rect*);
  PF_Err (*PF_ConvertLocalToGlobal)(const PF_Point*, PF_Point*);
  PF_Err (*PF_GetColorAtGlobalPoint)(const PF_Point*, A_short, PF_EyeDropperSampleMode,
                                     PF_PixelFloat*);
} PFAppSuite4;

typedef struct {
  PF_Err (*PF_GetDrawingReference)(const PF_ContextH, DRAWBOT_DrawRef*);
} PF_EffectCustomUISuite1;

#ifdef __cplusplus
}
#endif

#pragma pack(pop)
