#include "plugin/bevel/surface/surface_text.h"

#include <algorithm>
#include <cmath>

#include "glsl/coverage_mark_main.h"
#include "glsl/map_color_cyber_punk.h"
#include "glsl/map_color_golden.h"
#include "glsl/map_color_layer.h"
#include "glsl/map_color_rainbow.h"
#include "glsl/map_color_solid.h"
#include "glsl/map_read.h"
#include "glsl/surface_main.h"
#include "glsl/surface_vert.h"
#include "glsl/warped_field.h"
#include "plugin/gpu/shader_text.h"

namespace Kestrix::Bevel {
namespace {

// `text` with the maps' reading placed after its first line, the #version line.
std::string withMapRead(const char* text) {
  const std::string all(text);
  const size_t line = all.find('\n') + 1;
  return all.substr(0, line) + glsl::map_read + all.substr(line);
}

}  // namespace

MapRead mapReadFor(int32_t qualityScale) {
  // At a reduced size samples a pixel apart lie at most half a texel apart: three texels a side
  // hold all nine.
  return qualityScale <= 1 ? MapRead::AtTexels : MapRead::FromNineTexels;
}

std::string surfaceFragmentText(MapType mapType, MapRead read, bool overTarget) {
  const std::string placed = withMapRead(glsl::surface_main);
  const std::string main = overTarget ? withDefine(placed, "OVER_TARGET") : placed;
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

std::string coverageMarkText() {
  // The coverage is read alike at every size.
  return withMapRead(glsl::coverage_mark_main);
}

}  // namespace Kestrix::Bevel
