/*
 * Keeps one Setting per parameter index in an ordered map. readFile and set both go through
 * setValue, which replaces any earlier static value and records where it came from; animate
 * replaces the keyframes. A parameter with keyframes hides its static value from value(),
 * layerShare() and staticIndices(). applyTo later writes what was read into a store. Each
 * duplicate or suspect input becomes a note, which warnings() returns together with its own lines
 * about static values that an animation makes unused.
 */
#include "preset.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "exit_status.h"
#include "param_limits.h"

namespace ostra::cli {
namespace {

// For example, 1.5 becomes formatNumber's text for 1.5 followed by " s".
std::string seconds(double time) { return formatNumber(time) + " s"; }

}  // namespace

void Preset::setValue(int index, std::string_view text, const nlohmann::json* json,
                      std::string source) {
  Setting& setting = settings_[index];
  const std::string name = store_.declared(index).name;
  // Only a --set over an earlier --set is noted. A --set over a value from the file replaces it
  // silently, since that is the documented order.
  if (source == "--set" && setting.source == "--set") {
    note(name + " is given twice by --set: the last value, " + std::string(text) + ", is used");
  }
  // Both forms are cleared so that the new value replaces whichever form the old one took.
  // "default" then leaves both empty, so the parameter keeps its own default, but its source is
  // still recorded for warnings().
  setting.value.reset();
  setting.layerShare.reset();
  setting.source = std::move(source);
  if (isDefaultWord(text)) return;
  const std::string warning = fractionWarning(store_, index, text);
  if (!warning.empty()) note(warning);
  // Without a layer a point in percent of it is kept as written, to be resolved by the render.
  const auto share = paramLimits(store_, index).kind == ValueKind::Point && !layer_
                         ? layerShareOf(text)
                         : std::nullopt;
  if (share) {
    setting.layerShare = share;
  } else if (json != nullptr) {
    setting.value = jsonValue(store_, index, *json, layer_ ? &*layer_ : nullptr);
  } else {
    setting.value =
        parseValue(store_, index, text, RangeCheck::Enforced, layer_ ? &*layer_ : nullptr);
  }
}

void Preset::readFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw Refusal("cannot open the --params file " + path);
  // The names in the file's order, a name given twice included (the object keeps the last).
  std::vector<std::string> names;
  nlohmann::ordered_json values;
  try {
    values = nlohmann::ordered_json::parse(
        file, [&names](int depth, nlohmann::ordered_json::parse_event_t event,
                       nlohmann::ordered_json& parsed) {
          if (depth == 1 && event == nlohmann::ordered_json::parse_event_t::key) {
            names.push_back(parsed.get<std::string>());
          }
          return true;
        });
  } catch (const nlohmann::json::exception& bad) {
    throw Refusal(path + " is not JSON: " + bad.what());
  }
  if (!values.is_object()) throw Refusal(path + " is not a JSON object of NAME: VALUE");
  std::set<int> seen;
  // This first pass refuses any unknown name before a single value is set. It also catches names
  // that differ only in case: they are distinct JSON keys but resolve to one index, and the later
  // one in the file is set last.
  for (const std::string& name : names) {
    try {
      const int index = settableIndex(store_, name);
      if (!seen.insert(index).second) {
        note(std::string(store_.declared(index).name) + " is given twice in " + path +
             ": the last value is used");
      }
    } catch (const Refusal& refused) {
      throw Refusal(path + ": " + refused.what());
    }
  }
  for (const auto& [name, value] : values.items()) {
    try {
      const int index = settableIndex(store_, name);
      // The ordered value is re-parsed as the plain json type that jsonValue takes.
      const nlohmann::json plain = nlohmann::json::parse(value.dump());
      // A JSON string passes its own text and any other value its dump, so 30 reaches setValue as
      // "30".
      const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
      setValue(index, text, &plain, path);
    } catch (const Refusal& refused) {
      // Each refusal is prefixed with the file's path, so the user knows it came from the file and
      // not from --set.
      throw Refusal(path + ": " + refused.what());
    }
  }
}

void Preset::set(std::string_view assignment) {
  const auto [name, text] = splitAssignment(assignment);
  setValue(settableIndex(store_, name), text, nullptr, "--set");
}

void Preset::animate(std::string_view assignment) {
  const auto [name, text] = splitAssignment(assignment);
  const int index = settableIndex(store_, name);
  const std::string declared = store_.declared(index).name;
  Setting& setting = settings_[index];
  // A second --key for the same parameter replaces the first one's keyframes entirely, and is not
  // merged with them.
  if (!setting.keys.empty()) {
    note(declared + " is animated twice by --key: the last --key is used");
  }
  setting.keys = parseKeyframes(store_, index, text, layer_ ? &*layer_ : nullptr);
  // Keyframe times count as the same only when the parsed doubles are exactly equal.
  std::set<double> times;
  for (const Keyframe& key : setting.keys) {
    if (!times.insert(key.seconds).second) {
      note(declared + " has two keyframes at " + seconds(key.seconds) +
           ": the last one given is used");
    }
  }
}

std::optional<hostsim::ParamValue> Preset::value(int index) const {
  const auto found = settings_.find(index);
  // An animated parameter has no static value, even if one was set. The value returned may itself
  // be empty, for the default word or for a point kept as a share.
  if (found == settings_.end() || !found->second.keys.empty()) return std::nullopt;
  return found->second.value;
}

std::optional<std::array<double, 2>> Preset::layerShare(int index) const {
  const auto found = settings_.find(index);
  if (found == settings_.end() || !found->second.keys.empty()) return std::nullopt;
  return found->second.layerShare;
}

bool Preset::animated(int index) const {
  const auto found = settings_.find(index);
  return found != settings_.end() && !found->second.keys.empty();
}

// With keyframes, true when any key's first component equals `number`. Otherwise the static value,
// or the store's value at time 0, is compared.
bool Preset::takes(int index, double number) const {
  const auto found = settings_.find(index);
  if (found != settings_.end() && !found->second.keys.empty()) {
    for (const Keyframe& key : found->second.keys) {
      // Only the first component is compared, which is the choice number for a popup.
      if (key.value.v[0] == number) return true;
    }
    return false;
  }
  const std::optional<hostsim::ParamValue> set = value(index);
  return (set ? *set : store_.valueAt(index, 0)).v[0] == number;
}

std::vector<std::string> Preset::warnings() const {
  std::vector<std::string> lines = notes_;
  for (const auto& [index, setting] : settings_) {
    // The source is empty only for a parameter that was animated and never given a static value,
    // so nothing has been lost.
    if (setting.keys.empty() || setting.source.empty()) continue;
    const std::string name = store_.declared(index).name;
    lines.push_back(name + " is animated by --key, so its value from " +
                    (setting.source == "--set" ? "--set" : "the file " + setting.source) +
                    " is not used");
  }
  return lines;
}

std::vector<int> Preset::staticIndices() const {
  std::vector<int> indices;
  for (const auto& [index, setting] : settings_) {
    // value() already excludes animated parameters, default words and layer shares, and the map
    // keeps indices ascending.
    if (value(index)) indices.push_back(index);
  }
  return indices;
}

std::vector<int> Preset::givenIndices() const {
  std::vector<int> indices;
  for (const auto& [index, setting] : settings_) {
    // A parameter given only the default word has neither a value nor a share and is left out.
    if (!setting.keys.empty() || setting.value || setting.layerShare) indices.push_back(index);
  }
  return indices;
}

void Preset::applyTo(hostsim::ParamStore& store) const {
  for (const auto& [index, setting] : settings_) {
    // Keyframes take the place of a static value. A layer share is never written here; applyTo
    // writes only pixel values.
    if (!setting.keys.empty()) {
      for (const Keyframe& key : setting.keys) store.addKeyframe(index, key.seconds, key.value);
    } else if (setting.value) {
      store.setValue(index, *setting.value);
    }
  }
}

}  // namespace ostra::cli
