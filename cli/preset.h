// The parameter values a command line asks for: a --params file, then each --set (a later value
// wins), then the --key animations. Every value is checked when it is read, so a refusal comes
// before anything is sent to the module; what is read but changes nothing, or is given twice, is
// noted in warnings().
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostsim/param_store.h"
#include "image.h"
#include "param_values.h"

namespace ostra::cli {

class Preset {
 public:
  // `layer`, the full size of the layer rendered, turns points given in percent of the layer
  // into pixels; without one (quellon params) such a point is kept as written.
  explicit Preset(const hostsim::ParamStore& store, std::optional<ImageSize> layer = std::nullopt)
      : store_(store), layer_(layer) {}

  // A JSON object of NAME: VALUE, as `quellon params --values` prints it. Throws Refusal.
  void readFile(const std::string& path);
  // "NAME=VALUE"; the value "default" asks for the parameter's own default. Throws Refusal.
  void set(std::string_view assignment);
  // "NAME=T0:V0,T1:V1,..." with times in seconds. Throws Refusal.
  void animate(std::string_view assignment);

  // The static value asked for; none where the parameter keeps its default, is animated, or is
  // a point kept in percent of the layer.
  std::optional<hostsim::ParamValue> value(int index) const;
  // A point's static value in percent of the layer's width and height, kept as written for want
  // of a layer.
  std::optional<std::array<double, 2>> layerShare(int index) const;
  // Whether the parameter is animated by --key.
  bool animated(int index) const;
  // Whether the parameter takes `number` (a popup's choice from 1) statically or at a key.
  bool takes(int index, double number) const;
  // One line each: a static value that an animation replaces, a parameter or keyframe time given
  // twice, a bare number below 1 on a percent parameter.
  std::vector<std::string> warnings() const;
  // The indices with a static value, in order.
  std::vector<int> staticIndices() const;
  // The indices given a value other than "default", static or animated, in order.
  std::vector<int> givenIndices() const;

  // Into a store whose values are still the defaults: static values, then keyframes.
  void applyTo(hostsim::ParamStore& store) const;

 private:
  struct Setting {
    std::optional<hostsim::ParamValue> value;         // none: the default
    std::optional<std::array<double, 2>> layerShare;  // a point in percent of the layer
    std::string source;                               // where the static value came from
    std::vector<Keyframe> keys;
  };
  void setValue(int index, std::string_view text, const nlohmann::json* json, std::string source);
  void note(std::string line) { notes_.push_back(std::move(line)); }

  const hostsim::ParamStore& store_;
  std::optional<ImageSize> layer_;
  std::map<int, Setting> settings_;
  std::vector<std::string> notes_;
};

}  // namespace ostra::cli
