/* Our stand-in for the host SDK's AE_GeneralPlug.h: the AEGP interface an effect reaches
   through its effect reference (streams of its own parameters), its handles and flags. The
   suite versions this effect borrows are in AE_GeneralPlugOld.h, included at the end. */
#pragma once

#include "A.h"
#include "AE_Effect.h"
#include "AE_EffectCB.h"
#include "AE_EffectSuites.h"
#include "SPBasic.h"

/* Every record is declared with members aligned to at most 8 bytes, as the host packs them. */
#pragma pack(push, 8)

#ifdef __cplusplus
extern "C" {
#endif

#define kAEGPPFInterfaceSuite "AEGP PF Interface Suite"
#define kAEGPPFInterfaceSuiteVersion1 1
#define kAEGPEffectSuite "AEGP Effect Suite"
#define kAEGPStreamSuite "AEGP Stream Suite"
/* A later table's version macro; its number is not its suffix. */
#define kAEGPStreamSuiteVersion5 10
#define kAEGPDynamicStreamSuite "AEGP Dynamic Stream Suite"

typedef A_long AEGP_PluginID;
typedef struct _AEGP_Layer** AEGP_LayerH;
typedef struct _AEGP_Effect** AEGP_EffectRefH;
typedef struct _AEGPp_Stream** AEGP_StreamRefH;
typedef A_u_long AEGP_DynStreamFlags;

/* Types of the functions this interface only passes along. */
typedef struct _AEGP_Mask** AEGP_MaskRefH;
typedef struct _AEGP_MemHandle* AEGP_MemHandle;
typedef A_long AEGP_EffectIndex;
typedef A_long AEGP_InstalledEffectKey;
typedef A_long AEGP_EffectFlags;
typedef A_long AEGP_LayerStream;
typedef A_long AEGP_MaskStream;
typedef A_long AEGP_KeyInterpolationMask;
typedef A_long AEGP_StreamFlags;
typedef A_long AEGP_StreamType;
typedef A_long AEGP_LTimeMode;
typedef A_long AEGP_StreamGroupingType;
typedef struct _AEGP_StreamValue AEGP_StreamValue;
typedef union _AEGP_StreamVal AEGP_StreamVal;

/* Flags of a dynamic stream (a parameter's row in the Effect Controls panel). */
enum {
  AEGP_DynStreamFlag_ACTIVE_EYEBALL = 0x00000001,
  AEGP_DynStreamFlag_HIDDEN = 0x00000002,
  AEGP_DynStreamFlag_DISABLED = 0x00000010,
  AEGP_DynStreamFlag_ELIDED = 0x00000020,
  AEGP_DynStreamFlag_SHOWN_WHEN_EMPTY = 0x00000400,
  AEGP_DynStreamFlag_SKIP_REVEAL_WHEN_UNHIDDEN = 0x00010000
};

typedef struct {
  A_Err (*AEGP_GetEffectLayer)(PF_ProgPtr, AEGP_LayerH*);
  A_Err (*AEGP_GetNewEffectForEffect)(AEGP_PluginID, PF_ProgPtr, AEGP_EffectRefH*);
  A_Err (*AEGP_ConvertEffectToCompTime)(PF_ProgPtr, A_long, A_u_long, A_Time*);
  A_Err (*AEGP_GetEffectCamera)(PF_ProgPtr, const A_Time*, AEGP_LayerH*);
  A_Err (*AEGP_GetEffectCameraMatrix)(PF_ProgPtr, const A_Time*, A_Matrix4*, A_FpLong*, A_short*,
                                      A_short*);
} AEGP_PFInterfaceSuite1;

#ifdef __cplusplus
}
#endif

#pragma pack(pop)

#include "AE_GeneralPlugOld.h"
