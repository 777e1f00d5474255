// The looks the golden images hold, shared by the tests that render them.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ostra::test {

// The looks the goldens hold; each starts from the defaults and shows its feature on the input
// (a bevel narrow enough for the artwork's strokes where a start or an edge clip would
// otherwise cut everything away).
struct Look {
  const char* name;
  std::vector<const char*> sets;
  bool mapLayer = false;
};

inline const Look kLooks[] = {
    {"defaults", {}},
    {"golden", {"Map Type=Golden", "Bevel End=30"}},
    // The extrusion drawn towards a centre above the layer, lit by ambient light in full, so
    // that the side is wide and bright enough to show one step of Extrusion Darken.
    {"cyber_punk_extrude",
     {"Map Type=Cyber Punk", "Extrude=40", "Smooth=4", "Bevel End=20", "Extrude Center=128,-64",
      "Ambient=100", "Metallic=0", "Extrusion Darken=0"}},
    {"rainbow_parallel",
     {"Map Type=Rainbow", "L1 Type=Parallel Light", "L1 Target=128,64", "Bevel Start=2",
      "Bevel End=12"}},
    {"custom_layer_low", {"Map Type=Custom Layer", "Quality=Low", "Edge Feather=100"}, true},
    {"color_medium", {"Color=#3080ff", "Quality=Medium", "Gamma=1", "Edge Clip=30", "Bevel End=8"}},
};

inline const Look& look(std::string_view name) {
  for (const Look& candidate : kLooks) {
    if (candidate.name == name) return candidate;
  }
  throw std::invalid_argument("no look " + std::string(name));
}

}  // namespace ostra::test
