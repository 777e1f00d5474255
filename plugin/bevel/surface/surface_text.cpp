#include "plugin/bevel/surface/surface_text.h"

#include <algorithm>
#include <cmath>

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

MapRead mapReadFor(int32_t qualityScale) {
  // At a reduced size samples a pixel apart lie at most half a texel apart: three texels a side
  // hold all nine.
  return qualityScale <= 1 ? MapRead::AtTexels : MapRead::FromNineTexels;
}

std::string surfaceFragmentText(MapType mapType, MapRead read, bool overTarget) {
  const std::string main =
      overTarget ? withDefine(glsl::surface_main, "OVER_TARGET") : std::string(glsl::surface_main);
  const std::string text = read == MapRead::AtTexels         ? withDefine(main, "AT_TEXELS")
                           : read == MapRead::FromNineTexels ? withDefine(main, "NINE_TEXELS")
                                                             : main;
  switch (mapType) {
    case MapType::CustomLayer:
      return text + glsl::map_color_layer;
    case MapType::Golden:
      return text + glsl::warped_field + glsl::map_color_golden;
    case MapType::CyberPunk:
      return text + glsl::warped_field + glsl::map_color_cyber_punk;
    case MapType::Rainbow:
      return text + glsl::map_color_rainbow;
    case MapType::Color:
      break;
  }
  return text + glsl::map_color_solid;
}

const char* surfaceVertexText() { return glsl::surface_vert; }

double mapColourOperations(MapType mapType, double mapSize) {
  const double size = std::clamp(std::isfinite(mapSize) ? mapSize : 1.0, 0.1, 10.0);
  // A round bends both coordinates by a cosine each: two cosines and six multiply-adds.
  constexpr double kRound = 14;
  constexpr double kFinish = 20;  // the three sines and the mix that end a field
  switch (mapType) {
    case MapType::CustomLayer:
      return 12;  // one mirrored fetch
    case MapType::Golden:
    case MapType::CyberPunk: {
      double rounds = 0;
      for (double i = 1.0; i < 44.4 - size * 4.0; i *= 1.1) ++rounds;
      return rounds * kRound + kFinish;
    }
    case MapType::Rainbow:
      return std::max(0.0, 43.0 - std::floor(size * 4.0)) * kRound + kFinish;
    case MapType::Color:
      break;
  }
  return 0;
}

std::string coverageMarkText(MapRead read) {
  // The coverage is read alike from nine texels or through the filter.
  return read == MapRead::AtTexels ? withDefine(glsl::coverage_mark_frag, "AT_TEXELS")
                                   : std::string(glsl::coverage_mark_frag);
}

}  // namespace Kestrix::Bevel
