// The colour maps the surface takes its albedo from, counted from 0 as the renderer keeps them.
// The host's Map Type popup counts the same choices from 1 (param_index.h's MapTypeChoice, held
// to these by the parameters' reader).
#pragma once

#include <cstdint>

namespace Kestrix::Bevel {

enum class MapType : int32_t { Color, CustomLayer, Golden, CyberPunk, Rainbow };
inline constexpr int32_t kMapTypeCount = 5;

// The map of a popup value counted from 0; one no popup can give reads as Color, the safe choice.
inline constexpr MapType mapTypeAt(int32_t index) {
  return index >= 0 && index < kMapTypeCount ? static_cast<MapType>(index) : MapType::Color;
}

}  // namespace Kestrix::Bevel
