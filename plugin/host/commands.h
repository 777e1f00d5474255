// The command handlers of the entry point's own subsystem; the parameter commands and the
// header's events are declared by the subsystems that serve them.
#pragma once

#include "AE_Effect.h"

#include "plugin/bevel/passes/frame_window.h"
#include "plugin/gpu/world_format.h"
#include "plugin/params/render_settings.h"

namespace Kestrix::Bevel {

// Routes one host command; never lets an exception out (see dispatch.cpp for the codes).
PF_Err dispatchCommand(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                       PF_LayerDef* output, void* extra);

PF_Err HandleAbout(PF_InData* in_data, PF_OutData* out_data);
PF_Err HandleGlobalSetup(PF_InData* in_data, PF_OutData* out_data);
PF_Err HandleGlobalSetdown(PF_InData* in_data, PF_OutData* out_data);
// True from Global Setup to Global Setdown, the only span in which Render is served.
bool globallySetUp();
// Returns 0; every failure is thrown, and reaches the host as 516.
PF_Err HandleRender(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                    PF_LayerDef* output);
PF_Err HandleSmartPreRender(PF_InData* in_data, PF_OutData* out_data, void* extra);
PF_Err HandleSmartRender(PF_InData* in_data, PF_OutData* out_data, void* extra);

// The work of Render and Smart Render alike: `input` through the bevel into `output`, both of
// `format`, with the parameters at the current time. The Map Layer is `mapLayer` when given (smart
// render checked it out), else the parameter's own. `window` places both worlds in the layer
// (their pixels from the window's input and output corners); none: the input is the whole layer
// and the output lies over it from its corner. Throws an integer code.
void renderLayer(PF_InData* in_data, PF_LayerDef* input, PF_LayerDef* output,
                 const WorldFormat& format, const MapLayerWorld* mapLayer,
                 const FrameWindow* window = nullptr);

}  // namespace Kestrix::Bevel
