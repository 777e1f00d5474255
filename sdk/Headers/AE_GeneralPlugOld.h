/* Our stand-in for the host SDK's AE_GeneralPlugOld.h: the earlier versions of the effect,
   stream and dynamic stream suites, which are the versions this effect borrows. */
#pragma once

/* Every record is declared with members aligned to at most 8 bytes, as the host packs them. */
#pragma pack(push, 8)

#ifdef __cplusplus
extern "C" {
#endif

/* Each version macro goes with its suite name in an AcquireSuite call, and the result must be cast
   to the table listed for that version. */
#define kAEGPEffectSuiteVersion2 2
/* "AEGP Stream Suite" lent as version 7 has the table AEGP_StreamSuite2. */
#define kAEGPStreamSuiteVersion2 7
#define kAEGPDynamicStreamSuiteVersion2 2

/* Slot order is the layout the host fills, so adding or moving a member shifts every later call
   onto a different function. */
typedef struct {
  A_Err (*AEGP_GetLayerNumEffects)(AEGP_LayerH, A_long*);
  /* Most calls that hand out an effect reference take the AEGP_PluginID first;
     AEGP_DuplicateEffect does not. */
  A_Err (*AEGP_GetLayerEffectByIndex)(AEGP_PluginID, AEGP_LayerH, AEGP_EffectIndex,
                                      AEGP_EffectRefH*);
  A_Err (*AEGP_GetInstalledKeyFromLayerEffect)(AEGP_EffectRefH, AEGP_InstalledEffectKey*);
  /* This writes both the parameter's type and its PF_ParamDefUnion, so the caller reads the union
     member that the type names. */
  A_Err (*AEGP_GetEffectParamUnionByIndex)(AEGP_PluginID, AEGP_EffectRefH, PF_ParamIndex,
                                           PF_ParamType*, PF_ParamDefUnion*);
  A_Err (*AEGP_GetEffectFlags)(AEGP_EffectRefH, AEGP_EffectFlags*);
  A_Err (*AEGP_SetEffectFlags)(AEGP_EffectRefH, AEGP_EffectFlags, AEGP_EffectFlags);
  A_Err (*AEGP_ReorderEffect)(AEGP_EffectRefH, A_long);
  A_Err (*AEGP_EffectCallGeneric)(AEGP_PluginID, AEGP_EffectRefH, const A_Time*, void*);
  A_Err (*AEGP_DisposeEffect)(AEGP_EffectRefH);
  A_Err (*AEGP_ApplyEffect)(AEGP_PluginID, AEGP_LayerH, AEGP_InstalledEffectKey, AEGP_EffectRefH*);
  A_Err (*AEGP_DeleteLayerEffect)(AEGP_EffectRefH);
  A_Err (*AEGP_GetNumInstalledEffects)(A_long*);
  A_Err (*AEGP_GetNextInstalledEffect)(AEGP_InstalledEffectKey, AEGP_InstalledEffectKey*);
  /* The three name getters write into a caller's A_char buffer with no length argument, so the
     buffer must already be large enough for the text written. */
  A_Err (*AEGP_GetEffectName)(AEGP_InstalledEffectKey, A_char*);
  A_Err (*AEGP_GetEffectMatchName)(AEGP_InstalledEffectKey, A_char*);
  A_Err (*AEGP_GetEffectCategory)(AEGP_InstalledEffectKey, A_char*);
  A_Err (*AEGP_DuplicateEffect)(AEGP_EffectRefH, AEGP_EffectRefH*);
} AEGP_EffectSuite2;

/* Stream references from the GetNew...Stream calls go back through AEGP_DisposeStream, and values
   from AEGP_GetNewStreamValue go back through AEGP_DisposeStreamValue. */
typedef struct {
  A_Err (*AEGP_IsStreamLegal)(AEGP_LayerH, AEGP_LayerStream, A_Boolean*);
  A_Err (*AEGP_CanVaryOverTime)(AEGP_StreamRefH, A_Boolean*);
  A_Err (*AEGP_GetValidInterpolations)(AEGP_StreamRefH, AEGP_KeyInterpolationMask*);
  A_Err (*AEGP_GetNewLayerStream)(AEGP_PluginID, AEGP_LayerH, AEGP_LayerStream, AEGP_StreamRefH*);
  A_Err (*AEGP_GetEffectNumParamStreams)(AEGP_EffectRefH, A_long*);
  A_Err (*AEGP_GetNewEffectStreamByIndex)(AEGP_PluginID, AEGP_EffectRefH, PF_ParamIndex,
                                          AEGP_StreamRefH*);
  A_Err (*AEGP_GetNewMaskStream)(AEGP_PluginID, AEGP_MaskRefH, AEGP_MaskStream, AEGP_StreamRefH*);
  A_Err (*AEGP_DisposeStream)(AEGP_StreamRefH);
  A_Err (*AEGP_GetStreamName)(AEGP_StreamRefH, A_Boolean, A_char*);
  A_Err (*AEGP_GetStreamUnitsText)(AEGP_StreamRefH, A_Boolean, A_char*);
  /* This writes the flags and two A_FpLong values through three separate out pointers. */
  A_Err (*AEGP_GetStreamProperties)(AEGP_StreamRefH, AEGP_StreamFlags*, A_FpLong*, A_FpLong*);
  A_Err (*AEGP_IsStreamTimevarying)(AEGP_StreamRefH, A_Boolean*);
  A_Err (*AEGP_GetStreamType)(AEGP_StreamRefH, AEGP_StreamType*);
  A_Err (*AEGP_GetNewStreamValue)(AEGP_PluginID, AEGP_StreamRefH, AEGP_LTimeMode, const A_Time*,
                                  A_Boolean, AEGP_StreamValue*);
  A_Err (*AEGP_DisposeStreamValue)(AEGP_StreamValue*);
  A_Err (*AEGP_SetStreamValue)(AEGP_PluginID, AEGP_StreamRefH, AEGP_StreamValue*);
  /* Unlike AEGP_GetNewStreamValue, this takes the layer and a stream selector directly, needs no
     plugin ID, and writes a bare AEGP_StreamVal together with its type. */
  A_Err (*AEGP_GetLayerStreamValue)(AEGP_LayerH, AEGP_LayerStream, AEGP_LTimeMode, const A_Time*,
                                    A_Boolean, AEGP_StreamVal*, AEGP_StreamType*);
  A_Err (*AEGP_GetExpressionState)(AEGP_PluginID, AEGP_StreamRefH, A_Boolean*);
  A_Err (*AEGP_SetExpressionState)(AEGP_PluginID, AEGP_StreamRefH, A_Boolean);
  /* The expression text comes back in an AEGP_MemHandle rather than a caller's buffer, so its
     length is not bounded by the caller. */
  A_Err (*AEGP_GetExpression)(AEGP_PluginID, AEGP_StreamRefH, AEGP_MemHandle*);
  A_Err (*AEGP_SetExpression)(AEGP_PluginID, AEGP_StreamRefH, const A_char*);
  A_Err (*AEGP_DuplicateStreamRef)(AEGP_PluginID, AEGP_StreamRefH, AEGP_StreamRefH*);
} AEGP_StreamSuite2;

/* These calls start from one stream reference and yield new ones by index, by match name, or up to
   the parent. */
typedef struct {
  A_Err (*AEGP_GetNewStreamRefForLayer)(AEGP_PluginID, AEGP_LayerH, AEGP_StreamRefH*);
  A_Err (*AEGP_GetStreamDepth)(AEGP_StreamRefH, A_long*);
  A_Err (*AEGP_GetStreamGroupingType)(AEGP_StreamRefH, AEGP_StreamGroupingType*);
  A_Err (*AEGP_GetNumStreamsInGroup)(AEGP_StreamRefH, A_long*);
  A_Err (*AEGP_GetDynamicStreamFlags)(AEGP_StreamRefH, AEGP_DynStreamFlags*);
  /* This sets one flag of the AEGP_DynStreamFlag_ set, such as HIDDEN, on a stream. */
  A_Err (*AEGP_SetDynamicStreamFlag)(AEGP_StreamRefH, AEGP_DynStreamFlags, A_Boolean, A_Boolean);
  A_Err (*AEGP_GetNewStreamRefByIndex)(AEGP_PluginID, AEGP_StreamRefH, A_long, AEGP_StreamRefH*);
  A_Err (*AEGP_GetNewStreamRefByMatchname)(AEGP_PluginID, AEGP_StreamRefH, const A_char*,
                                           AEGP_StreamRefH*);
  A_Err (*AEGP_DeleteStream)(AEGP_StreamRefH);
  A_Err (*AEGP_ReorderStream)(AEGP_StreamRefH, A_long);
  /* This writes an A_long rather than a new stream reference. */
  A_Err (*AEGP_DuplicateStream)(AEGP_PluginID, AEGP_StreamRefH, A_long*);
  A_Err (*AEGP_SetStreamName)(AEGP_StreamRefH, const A_char*);
  A_Err (*AEGP_CanAddStream)(AEGP_StreamRefH, const A_char*, A_Boolean*);
  A_Err (*AEGP_AddStream)(AEGP_PluginID, AEGP_StreamRefH, const A_char*, AEGP_StreamRefH*);
  A_Err (*AEGP_GetMatchName)(AEGP_StreamRefH, A_char*);
  A_Err (*AEGP_GetNewParentStreamRef)(AEGP_PluginID, AEGP_StreamRefH, AEGP_StreamRefH*);
  A_Err (*AEGP_GetStreamIsModified)(AEGP_StreamRefH, A_Boolean*);
} AEGP_DynamicStreamSuite2;

#ifdef __cplusplus
}
#endif

#pragma pack(pop)
