// The surface program's text for each map type.
#pragma once

#include <cstdint>
#include <string>

#include "plugin/bevel/surface/map_type.h"

namespace Kestrix::Bevel {

// How the surface reads the height map at a pixel and its eight neighbours: a texel each at the
// frame's own size; at a reduced size nine samples, each filtered from its four texels, or all
// nine from the three texels a side they lie within (a map pixel spanning two or more of the
// frame's), filtered by the program once each.
enum class MapRead { Filtered, AtTexels, FromNineTexels };

// How maps made at `qualityScale` (a map pixel spanning that many of the frame's a side) are read.
MapRead mapReadFor(int32_t qualityScale);

// The main surface text followed by the colour map of `mapType`. `overTarget`: the bevel's
// program that composites itself over the side in the frame's target.
std::string surfaceFragmentText(MapType mapType, MapRead read = MapRead::Filtered,
                                bool overTarget = false);
// The colour map's shader operations a pixel at `mapSize` (clamped as the surface is given it):
// its rounds cost more than marking where the surface shows, for some maps.
double mapColourOperations(MapType mapType, double mapSize);
const char* surfaceVertexText();
// The pass that marks where a surface's coverage is above 0, read as the surface reads it.
std::string coverageMarkText();

}  // namespace Kestrix::Bevel
