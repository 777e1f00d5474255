// Every Render's values of the parameters, in the units the bevel passes work in.
#pragma once

#include "AE_Effect.h"
#include "AE_EffectPixelFormat.h"

namespace Kestrix::Bevel {

class BevelRenderer;
struct ReachSettings;

// A Map Layer the host has checked out already, as smart render does, with its pixel format;
// a null world is no layer chosen.
struct MapLayerWorld {
  PF_LayerDef* world = nullptr;
  PF_PixelFormat format = PF_PixelFormat_ARGB32;
};

// Reads the parameters at the current time into the renderer's settings. Needs the calling
// thread's OpenGL context current (the Map Layer is uploaded: `mapLayer` when given, else the
// parameter's own checkout). A setting whose parameter cannot be read keeps its previous value.
// A new Map Type discards the surface program; a new Map Layer texture replaces (and deletes)
// the previous one.
void readRenderSettings(BevelRenderer& renderer, PF_InData* in_data,
                        const MapLayerWorld* mapLayer = nullptr);

// The settings a frame's reach follows (frame_reach.h), at the current time, read without a GPU
// (pre-render has none). False when any of them cannot be read.
bool readReachSettings(PF_InData* in_data, ReachSettings* settings);

// Deletes the frame's Map Layer texture once the frame is drawn, so none outlives its frame.
void releaseMapLayer(BevelRenderer& renderer);

}  // namespace Kestrix::Bevel
