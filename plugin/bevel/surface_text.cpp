#include "plugin/bevel/surface_text.h"

#include "glsl/coverage_mark_frag.h"
#include "glsl/map_color_cyber_punk.h"
#include "glsl/map_color_golden.h"
#include "glsl/map_color_layer.h"
#include "glsl/map_color_rainbow.h"
#include "glsl/map_color_solid.h"
#include "glsl/surface_main.h"
#include "glsl/surface_vert.h"
#include "glsl/warped_field.h"
#include "plugin/gpu/shader_text.h"

namespace Kestrix::Bevel {

MapRead mapReadFor(int32_t qualityScale, const int32_t (&mapSize)[2],
                   const int32_t (&frameSize)[2]) {
  if (qualityScale == 1) return MapRead::AtTexels;
  // Samples a pixel apart then lie at most half a texel apart: three texels a side hold all nine.
  const bool halfOrLess = 2 * mapSize[0] <= frameSize[0] && 2 * mapSize[1] <= frameSize[1];
  return halfOrLess ? MapRead::FromNineTexels : MapRead::Filtered;
}

std::string surfaceFragmentText(int32_t mapType, MapRead read, bool overTarget) {
  const std::string main =
      overTarget ? withDefine(glsl::surface_main, "OVER_TARGET") : std::string(glsl::surface_main);
  const std::string text = read == MapRead::AtTexels         ? withDefine(main, "AT_TEXELS")
                           : read == MapRead::FromNineTexels ? withDefine(main, "NINE_TEXELS")
                                                             : main;
  switch (mapType) {
    case 1:
      return text + glsl::map_color_layer;
    case 2:
      return text + glsl::warped_field + glsl::map_color_golden;
    case 3:
      return text + glsl::warped_field + glsl::map_color_cyber_punk;
    case 4:
      return text + glsl::map_color_rainbow;
    default:
      // Out-of-range types cannot come from the popup; a solid colour is the safe reading.
      return text + glsl::map_color_solid;
  }
}

const char* surfaceVertexText() { return glsl::surface_vert; }

std::string coverageMarkText(MapRead read) {
  // The coverage is read alike from nine texels or through the filter.
  return read == MapRead::AtTexels ? withDefine(glsl::coverage_mark_frag, "AT_TEXELS")
                                   : std::string(glsl::coverage_mark_frag);
}

}  // namespace Kestrix::Bevel
