// The parameter values a command line asks for: a --params file, then each --set (a later value
// wins), then the --key animations. Every value is checked when it is read, so a refusal comes
// before anything is sent to the module.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostsim/param_store.h"
#include "param_values.h"

namespace ostra::cli {

class Preset {
 public:
  explicit Preset(const hostsim::ParamStore& store) : store_(store) {}

  // A JSON object of NAME: VALUE, as `quellon params --values` prints it. Throws Refusal.
  void readFile(const std::string& path);
  // "NAME=VALUE"; the value "default" asks for the parameter's own default. Throws Refusal.
  void set(std::string_view assignment);
  // "NAME=T0:V0,T1:V1,..." with times in seconds. Throws Refusal.
  void animate(std::string_view assignment);

  // The static value asked for; none where the parameter keeps its default or is animated.
  std::optional<hostsim::ParamValue> value(int index) const;
  // Whether the parameter takes `number` (a popup's choice from 1) statically or at a key.
  bool takes(int index, double number) const;
  // Static values that an animation of the same parameter replaces, one line each.
  std::vector<std::string> warnings() const;
  // The indices with a static value, in order.
  std::vector<int> staticIndices() const;

  // Into a store whose values are still the defaults: static values, then keyframes.
  void applyTo(hostsim::ParamStore& store) const;

 private:
  struct Setting {
    std::optional<hostsim::ParamValue> value;  // none: the default
    std::string source;                        // where the static value came from
    std::vector<Keyframe> keys;
  };
  void setValue(int index, std::optional<hostsim::ParamValue> value, std::string source);

  const hostsim::ParamStore& store_;
  std::map<int, Setting> settings_;
};

}  // namespace ostra::cli
