// Parameter values as a user writes them on the command line or in a JSON file, turned into the
// host's values and back: numbers as the slider shows them (percent sliders in percent, "50" or
// "50%"), popups by choice name or number, colours as "R,G,B" (0 to 255) or "#RRGGBB", points
// as "X,Y" in layer pixels, angles in degrees, checkboxes as on/off. Every value is checked
// against the parameter's valid range and type.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hostsim/param_store.h"

namespace ostra::cli {

// The index of the parameter named `name` (case-insensitive); throws Refusal naming it, and
// the closest names, when there is none or it takes no value.
int settableIndex(const hostsim::ParamStore& store, std::string_view name);

// Whether values past the valid range pass: only the benchmark, which times the renderer
// beyond what a user can set, lets them.
enum class RangeCheck { Enforced, Skipped };

// Throws Refusal with a message naming the parameter, its valid range or choices, and its unit.
hostsim::ParamValue parseValue(const hostsim::ParamStore& store, int index, std::string_view text,
                               RangeCheck check = RangeCheck::Enforced);
hostsim::ParamValue jsonValue(const hostsim::ParamStore& store, int index,
                              const nlohmann::json& value);

// "default" (any case): the parameter's own default, which for a point depends on the layer.
bool isDefaultWord(std::string_view text);

// A value as `params` lists it ("30 px", "55.5%", "Golden", "255,128,0") and as the JSON that
// jsonValue reads back to the same value.
std::string valueText(const hostsim::ParamStore& store, int index,
                      const hostsim::ParamValue& value);
nlohmann::json valueJson(const hostsim::ParamStore& store, int index,
                         const hostsim::ParamValue& value);

// "NAME=VALUE" split at the first '='.
std::pair<std::string, std::string> splitAssignment(std::string_view text);

// Sets "NAME=VALUE" as a static value; throws Refusal.
void applyAssignment(hostsim::ParamStore& store, std::string_view assignment,
                     RangeCheck check = RangeCheck::Enforced);

struct Keyframe {
  double seconds;
  hostsim::ParamValue value;
};
// "T0:V0,T1:V1,...": a key starts at each item holding a colon, so values with commas
// (colours, points) need no quoting.
std::vector<Keyframe> parseKeyframes(const hostsim::ParamStore& store, int index,
                                     std::string_view text);

}  // namespace ostra::cli
