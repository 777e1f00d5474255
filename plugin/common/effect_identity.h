// Who the effect is: the names and version the host lists it under.
#pragma once

#include <cstdint>

#include "AE_Effect.h"

namespace Kestrix::Bevel {

inline constexpr const char* kDisplayName = "Ostra Quellon";
inline constexpr const char* kCategory = "Ostra";
inline constexpr const char* kMatchName = "Ostra_Quellon";
inline constexpr const char* kEntryPointName = "EntryPointFunc";
inline constexpr int kMajorVersion = 1;
inline constexpr int kMinorVersion = 0;
// Version 1.0, build 1, in the host's packed version word.
inline constexpr uint32_t kVersionWord = 0x00080001;
// A custom header; 16-bit worlds in Render and smart render alike; Update Params UI whenever the
// host changes values without a user's change (an undo, a keyframed or expression-driven popup,
// a pasted effect, a preset), on which the controls' visibility depends.
inline constexpr PF_OutFlags kGlobalOutFlags =
    PF_OutFlag_CUSTOM_UI | PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_SEND_UPDATE_PARAMS_UI;
// The maker's site: the header parameter's name, drawn in the Effect Controls header, and the
// page a click there opens. A reserved domain, so no real site is implied.
inline constexpr const char* kSiteName = "kestrix.example";
inline constexpr const char* kWebAddress = "https://kestrix.example/quellon";
// Declared in Global Setup and in the PiPL alike, as the host checks: groups may start collapsed;
// smart render, and through it float worlds; and Renders may run on several of the host's
// threads at once (each thread renders in a context of its own, with a renderer and a frame of
// its own).
inline constexpr PF_OutFlags2 kGlobalOutFlags2 =
    PF_OutFlag2_PARAM_GROUP_START_COLLAPSED_FLAG | PF_OutFlag2_SUPPORTS_SMART_RENDER |
    PF_OutFlag2_FLOAT_COLOR_AWARE | PF_OutFlag2_SUPPORTS_THREADED_RENDERING;

}  // namespace Kestrix::Bevel
