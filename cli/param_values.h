// Parameter values as a user writes them on the command line or in a JSON file, turned into the
// host's values and back. One rule for units: a number is in the unit `quellon params` lists
// the parameter in, and may carry that unit or none: "30", "30px" or "30 px" on a slider listed
// in px; "50", "50%" or "50 %" on one in percent; "45" or "45 deg" for an angle; a point "X,Y"
// in layer pixels ("8,9 px"), or, as its default is listed, in percent of the layer ("10%,0%"
// or "10 %, 0 % of layer"). A unit the listing does not show is refused. Popups take a choice
// name or number, colours "R,G,B" (0 to 255) or "#RRGGBB", checkboxes on/off. Every value is
// checked against the parameter's valid range and type.
#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hostsim/param_store.h"
#include "image.h"

namespace ostra::cli {

// The index of the parameter named `name` (case-insensitive); throws Refusal naming it, and
// the closest names, when there is none or it takes no value.
int settableIndex(const hostsim::ParamStore& store, std::string_view name);

// Whether values past the valid range pass: only the benchmark, which times the renderer
// beyond what a user can set, lets them.
enum class RangeCheck { Enforced, Skipped };

// Throws Refusal with a message naming the parameter, its valid range or choices, and its unit.
// A point in percent of the layer needs the layer's full size, `layer`.
hostsim::ParamValue parseValue(const hostsim::ParamStore& store, int index, std::string_view text,
                               RangeCheck check = RangeCheck::Enforced,
                               const ImageSize* layer = nullptr);
hostsim::ParamValue jsonValue(const hostsim::ParamStore& store, int index,
                              const nlohmann::json& value, const ImageSize* layer = nullptr);

// A point written in percent of the layer, "10%,0%" or "10 %, 0 % of layer"; none for any other
// text. And the text it is listed as.
std::optional<std::array<double, 2>> layerShareOf(std::string_view text);
std::string layerShareText(const std::array<double, 2>& share);

// A bare number above 0 and below 1 on a percent parameter, which means that many percent and
// may have been meant as a fraction: the warning that says so, or empty.
std::string fractionWarning(const hostsim::ParamStore& store, int index, std::string_view text);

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
                                     std::string_view text, const ImageSize* layer = nullptr);

}  // namespace ostra::cli
