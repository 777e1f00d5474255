/* Our stand-in for the host SDK's AE_EffectSuites.h: the parameter utility suite and the
   names of the application and custom interface suites (their tables are in
   AE_EffectSuitesOld.h, included at the end). */
#pragma once

#include "AE_Effect.h"
#include "AE_EffectUI.h"
#include "SPBasic.h"

/* Every record is declared with members aligned to at most 8 bytes, as the host packs them. */
#pragma pack(push, 8)

#ifdef __cplusplus
extern "C" {
#endif

#define kPFParamUtilsSuite "PF Param Utils Suite"
#define kPFParamUtilsSuiteVersion1 2
#define kPFParamUtilsSuiteVersion3 3
#define kPFAppSuite "PF AE App Suite"
/* Version macros of later tables; their numbers are not their suffixes. */
#define kPFAppSuiteVersion5 7
#define kPFAppSuiteVersion6 1
#define kPFEffectCustomUISuite "PF Effect Custom UI Suite"

/* Types of the functions this interface only passes along. */
typedef struct _PF_State PF_State;
typedef A_long PF_TimeDir;
typedef A_long PF_KeyIndex;
typedef A_short PF_App_ColorType;
typedef A_LegacyEnumType PF_FontStyleSheet;
typedef A_short PF_EyeDropperSampleMode;
typedef struct _PF_AppPersonalTextInfo PF_AppPersonalTextInfo;
typedef struct _PF_FontName PF_FontName;

typedef struct {
  A_u_short red;
  A_u_short green;
  A_u_short blue;
} PF_App_Color;

typedef struct {
  PF_Err (*PF_UpdateParamUI)(PF_ProgPtr, PF_ParamIndex, const PF_ParamDef*);
  PF_Err (*PF_GetCurrentState)(PF_ProgPtr, PF_ParamIndex, const A_Time*, const A_Time*, PF_State*);
  PF_Err (*PF_AreStatesIdentical)(PF_ProgPtr, const PF_State*, const PF_State*, A_Boolean*);
  PF_Err (*PF_IsIdenticalCheckout)(PF_ProgPtr, PF_ParamIndex, A_long, A_long, A_u_long, A_long,
                                   A_long, A_u_long, PF_Boolean*);
  PF_Err (*PF_FindKeyframeTime)(PF_ProgPtr, PF_ParamIndex, A_long, A_u_long, PF_TimeDir,
                                PF_Boolean*, PF_KeyIndex*, A_long*, A_u_long*);
  PF_Err (*PF_GetKeyframeCount)(PF_ProgPtr, PF_ParamIndex, PF_KeyIndex*);
  PF_Err (*PF_CheckoutKeyframe)(PF_ProgPtr, PF_ParamIndex, PF_KeyIndex, A_long*, A_u_long*,
                                PF_ParamDef*);
  PF_Err (*PF_CheckinKeyframe)(PF_ProgPtr, PF_ParamDef*);
  PF_Err (*PF_KeyIndexToTime)(PF_ProgPtr, PF_ParamIndex, PF_KeyIndex, A_long*, A_u_long*);
} PF_ParamUtilsSuite3;

#ifdef __cplusplus
}
#endif

#pragma pack(pop)

#include "AE_EffectSuitesOld.h"
