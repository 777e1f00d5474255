/*
 * Finds settings a preset gives that the render reads but that change nothing, one warning line
 * each. Three checks run in order: parameters the host reports as hidden, parameters that a rule's
 * setting voids, and Bevel Start not below Bevel End. A shared set of warned indices keeps any
 * parameter to a single line. The hidden check reads stream flags that updateParamsUi refreshes,
 * so that call comes first.
 */
#include "setting_warnings.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "effect_session.h"
#include "param_limits.h"
#include "param_values.h"

namespace ostra::cli {
namespace {

// Which choice a dependent parameter's visibility follows, to name it in the warning; the effect
// alone decides whether it is hidden.
struct Controller {
  std::string_view dependent;
  std::string_view controller;
};
// The lookup is by the dependent's declared name; a hidden parameter missing from this table is
// still warned of, without naming a controller.
constexpr std::array<Controller, 6> kControllers = {{{"Color", "Map Type"},
                                                     {"Map Layer", "Map Type"},
                                                     {"Map Size", "Map Type"},
                                                     {"Map Evolution", "Map Type"},
                                                     {"L1 Target", "L1 Type"},
                                                     {"L2 Target", "L2 Type"}}};

// Parameters the render reads but whose effect another setting takes away, from what the passes
// do with them: the side needs Extrude, the colour map's shift shows only on a map that varies,
// and a light at zero intensity adds nothing.
struct Ignored {
  std::vector<std::string_view> parameters;
  std::string_view setting;
  double value;  // the setting's value (a popup's choice number) that takes the effect away
  std::string_view why;
};
const std::vector<Ignored>& ignoredRules() {
  // Built once, on the first call. A setting or parameter name that indexOf cannot find makes that
  // rule or entry skip silently.
  static const std::vector<Ignored> rules = {
      {{"Extrude Center", "Extrusion Darken"}, "Extrude", 0, "there is no side at Extrude 0"},
      {{"Bevel Height"},
       "Map Type",
       1,
       "it shifts the colour map, which is one flat colour with Map Type Color"},
      {{"L1 Type", "L1 Position", "L1 Height", "L1 Target", "L1 Color"},
       "L1 Intensity",
       0,
       "light 1 is off at L1 Intensity 0"},
      {{"L2 Type", "L2 Position", "L2 Height", "L2 Target", "L2 Color"},
       "L2 Intensity",
       0,
       "light 2 is off at L2 Intensity 0"},
  };
  return rules;
}

// The value the render takes at `seconds`, or none when it moves with a --key.
std::optional<double> settled(const hostsim::ParamStore& store, const Preset& preset, int index,
                              double seconds) {
  // An undeclared parameter (index below 0) or a keyframed one has no single value, so any check
  // built on it stays silent.
  if (index < 0 || preset.animated(index)) return std::nullopt;
  // Only the first component is taken.
  return store.valueAt(index, seconds).v[0];
}

std::string valueWords(const hostsim::ParamStore& store, int index, double seconds) {
  return valueText(store, index, store.valueAt(index, seconds));
}

}  // namespace

void updateParamsUi(hostsim::Host& host, double seconds) {
  hostsim::ParamArray records = host.params().arrayAt(seconds);
  sendOrThrow(host, PF_Cmd_UPDATE_PARAMS_UI, "Update Params UI", records.data());
}

std::vector<std::string> settingWarnings(const hostsim::Host& host, const Preset& preset,
                                         double seconds) {
  const hostsim::ParamStore& store = host.params();
  std::vector<std::string> lines;
  std::set<int> warned;
  const std::vector<int> given = preset.givenIndices();
  for (const int index : given) {
    // Only parameters the preset gives are checked; a hidden parameter that was never set is left
    // alone.
    if (!host.streamHidden(index)) continue;
    const std::string name = store.declared(index).name;
    const auto rule = std::find_if(kControllers.begin(), kControllers.end(),
                                   [&](const Controller& c) { return c.dependent == name; });
    // The value is -1 when no controller is listed or its name is undeclared; both cases fall back
    // to "with these settings".
    const int controller = rule == kControllers.end() ? -1 : store.indexOf(rule->controller);
    lines.push_back(name + " is set, but the effect hides it " +
                    (controller < 0 ? std::string("with these settings")
                                    : "while " + std::string(rule->controller) + " is " +
                                          valueWords(store, controller, seconds)) +
                    ", so it changes nothing");
    warned.insert(index);
  }
  for (const Ignored& rule : ignoredRules()) {
    const int setting = store.indexOf(rule.setting);
    const std::optional<double> value = settled(store, preset, setting, seconds);
    // A rule fires only on an exact match, for example Extrude settled at 0.
    if (!value || *value != rule.value) continue;
    for (const std::string_view parameter : rule.parameters) {
      const int index = store.indexOf(parameter);
      // Skips a parameter that is undeclared, already warned of as hidden, or not given by the
      // preset.
      if (index < 0 || warned.count(index) > 0 ||
          std::find(given.begin(), given.end(), index) == given.end()) {
        continue;
      }
      lines.push_back(std::string(parameter) +
                      " is set, but changes nothing: " + std::string(rule.why));
      warned.insert(index);
    }
  }
  const int start = store.indexOf("Bevel Start");
  const int end = store.indexOf("Bevel End");
  const std::optional<double> from = settled(store, preset, start, seconds);
  const std::optional<double> to = settled(store, preset, end, seconds);
  // If either end is keyframed, no bevel warning is made.
  if (from && to && *from >= *to) {
    const std::string a = valueWords(store, start, seconds);
    const std::string b = valueWords(store, end, seconds);
    // End at or below 0 wins first, even when Start equals End, for example 0 and 0. Equal values
    // give the step message, and Start above End, for example 0.6 and 0.3, gives the swap message.
    lines.push_back(
        *to <= 0       ? "Bevel End is " + b + ": there is no bevel, the shape is one flat plateau"
        : *from == *to ? "Bevel Start equals Bevel End (" + a +
                             "): the bevel is a step, flat up to there and at full height beyond"
                       : "Bevel Start (" + a + ") is not below Bevel End (" + b +
                             "): the effect swaps them, so the bevel rises from " + b + " to " + a);
  }
  return lines;
}

}  // namespace ostra::cli
