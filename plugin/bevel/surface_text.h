// The surface program's text for each map type.
#pragma once

#include <cstdint>
#include <string>

namespace Kestrix::Bevel {

// The main surface text followed by the colour map of `mapType` (0 Color, 1 Custom Layer,
// 2 Golden, 3 Cyber Punk, 4 Rainbow); any other type gets Color's.
std::string surfaceFragmentText(int32_t mapType, bool atTexels = false);
const char* surfaceVertexText();
// The pass that marks where a surface's coverage is above 0, read as the surface reads it.
std::string coverageMarkText(bool atTexels = false);

}  // namespace Kestrix::Bevel
