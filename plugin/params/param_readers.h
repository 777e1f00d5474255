// Reading one parameter's value at the current time through the host's checkout. Each reader
// returns whether it wrote the destination: a failed checkout or a parameter of another type
// leaves it as it was.
#pragma once

#include <cstdint>

#include "AE_Effect.h"
#include "AE_EffectPixelFormat.h"

namespace Kestrix::Bevel {

// Sliders give their integer, fixed sliders their whole part, float sliders their double.
bool readNumber(PF_InData* in_data, PF_ParamIndex index, double* value);
bool readPercent(PF_InData* in_data, PF_ParamIndex index, double* value);
bool readAngle(PF_InData* in_data, PF_ParamIndex index, double* degrees);
// Red, green, blue, alpha in 0 to 1.
bool readColor(PF_InData* in_data, PF_ParamIndex index, double (*rgba)[4]);
// Layer pixels.
bool readPoint(PF_InData* in_data, PF_ParamIndex index, double (*xy)[2]);
// The choice counted from 0.
bool readPopup(PF_InData* in_data, PF_ParamIndex index, int32_t* choice);
// Uploads the chosen layer into a new texture the caller owns; texture 0 and size (0, 0) when
// no layer is chosen. Its depth is the Render's: 16 bits when the host marks it deep, else 8.
// Needs an OpenGL context current; the upload's failures are thrown.
bool readLayer(PF_InData* in_data, PF_ParamIndex index, uint32_t* texture, double (*size)[2]);
// The same upload for a layer world in hand, of the host's pixel format `format`; a null world
// or one without pixels gives texture 0 and size (0, 0).
void uploadLayer(PF_InData* in_data, PF_LayerDef* layer, PF_PixelFormat format, uint32_t* texture,
                 double (*size)[2]);

}  // namespace Kestrix::Bevel
