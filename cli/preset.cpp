#include "preset.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "exit_status.h"

namespace ostra::cli {

void Preset::setValue(int index, std::optional<hostsim::ParamValue> value, std::string source) {
  Setting& setting = settings_[index];
  setting.value = value;
  setting.source = std::move(source);
}

void Preset::readFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw Refusal("cannot open the --params file " + path);
  nlohmann::json values;
  try {
    values = nlohmann::json::parse(file);
  } catch (const nlohmann::json::exception& bad) {
    throw Refusal(path + " is not JSON: " + bad.what());
  }
  if (!values.is_object()) throw Refusal(path + " is not a JSON object of NAME: VALUE");
  for (const auto& [name, value] : values.items()) {
    try {
      const int index = settableIndex(store_, name);
      setValue(index,
               value.is_string() && isDefaultWord(value.get<std::string>())
                   ? std::nullopt
                   : std::optional(jsonValue(store_, index, value)),
               path);
    } catch (const Refusal& refused) {
      throw Refusal(path + ": " + refused.what());
    }
  }
}

void Preset::set(std::string_view assignment) {
  const auto [name, text] = splitAssignment(assignment);
  const int index = settableIndex(store_, name);
  setValue(index,
           isDefaultWord(text) ? std::nullopt : std::optional(parseValue(store_, index, text)),
           "--set");
}

void Preset::animate(std::string_view assignment) {
  const auto [name, text] = splitAssignment(assignment);
  const int index = settableIndex(store_, name);
  settings_[index].keys = parseKeyframes(store_, index, text);
}

std::optional<hostsim::ParamValue> Preset::value(int index) const {
  const auto found = settings_.find(index);
  if (found == settings_.end() || !found->second.keys.empty()) return std::nullopt;
  return found->second.value;
}

bool Preset::takes(int index, double number) const {
  const auto found = settings_.find(index);
  if (found != settings_.end() && !found->second.keys.empty()) {
    for (const Keyframe& key : found->second.keys) {
      if (key.value.v[0] == number) return true;
    }
    return false;
  }
  const std::optional<hostsim::ParamValue> set = value(index);
  return (set ? *set : store_.valueAt(index, 0)).v[0] == number;
}

std::vector<std::string> Preset::warnings() const {
  std::vector<std::string> lines;
  for (const auto& [index, setting] : settings_) {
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
    if (value(index)) indices.push_back(index);
  }
  return indices;
}

void Preset::applyTo(hostsim::ParamStore& store) const {
  for (const auto& [index, setting] : settings_) {
    if (!setting.keys.empty()) {
      for (const Keyframe& key : setting.keys) store.addKeyframe(index, key.seconds, key.value);
    } else if (setting.value) {
      store.setValue(index, *setting.value);
    }
  }
}

}  // namespace ostra::cli
