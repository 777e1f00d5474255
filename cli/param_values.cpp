/*
 * Turns the text a user writes into the host's ParamValue for one parameter, and turns values back
 * into text and JSON. Every parser starts from paramLimits for its index, chooses a reading by the
 * parameter's kind, and ends either in a ParamValue or in invalid, which throws a Refusal quoting
 * the text and what was expected. Numbers may carry their listed unit, points may be given as a
 * share of the layer, popups by choice name or number, and checkboxes by on and off words.
 * applyAssignment and parseKeyframes work on top of this, splitting NAME=VALUE or TIME:VALUE lists
 * before the same parsing.
 */
#include "param_values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "closest_names.h"
#include "exit_status.h"
#include "param_limits.h"

namespace ostra::cli {
namespace {

using hostsim::ParamValue;
using nlohmann::json;

// Only spaces and tabs are trimmed; text that is all blanks becomes empty.
std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// Goes through unsigned char, since passing a negative char, such as a UTF-8 byte, to tolower is
// undefined.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

[[noreturn]] void invalid(const hostsim::ParamStore& store, int index, std::string_view text,
                          const ParamLimits& limits) {
  throw Refusal("\"" + std::string(text) + "\" is not a value for " + store.declared(index).name +
                ": expected " + limits.expected());
}

// A finite number and nothing else.
bool toNumber(std::string_view text, double* value) {
  const std::string clean = trim(text);
  if (clean.empty()) return false;
  const char* end = clean.data() + clean.size();
  // from_chars uses no locale and takes no leading '+', so "+5" is refused and the decimal point
  // is always '.'; "1e3" reads as 1000, and "inf" or "nan" parse but fail the finite check below.
  const auto [ptr, ec] = std::from_chars(clean.data(), end, *value);
  return ec == std::errc() && ptr == end && std::isfinite(*value);
}

// `text` ending in `suffix`, any case, with that suffix taken off.
bool cutSuffix(std::string& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  // Only the text's end is lowered, so the caller passes the suffix in lower case: "30 PX" reads
  // as "30".
  if (lower(text.substr(text.size() - suffix.size())) != suffix) return false;
  text.erase(text.size() - suffix.size());
  text = trim(text);
  return true;
}

// A number in the parameter's listed unit, written with that unit or none.
bool toNumber(std::string_view text, const ParamLimits& limits, double* value) {
  std::string clean = trim(text);
  if (limits.unit == "%") {
    // The suffix is optional because its result is ignored: "50", "50%" and "50 %" all read as 50.
    cutSuffix(clean, "%");
  } else if (limits.unit == "px") {
    cutSuffix(clean, "px");
  } else if (limits.unit == "deg") {
    if (!cutSuffix(clean, "deg")) cutSuffix(clean, "\u00b0");
  }
  return toNumber(clean, value);
}

// Each separator starts a new item even with nothing between: "1,,2" gives three items with the
// middle one empty, and empty text gives one empty item.
std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> items;
  std::string_view::size_type start = 0;
  while (true) {
    const auto at = text.find(separator, start);
    items.push_back(trim(text.substr(start, at == std::string_view::npos ? at : at - start)));
    if (at == std::string_view::npos) return items;
    start = at + 1;
  }
}

ParamValue numbers(const hostsim::ParamStore& store, int index, std::string_view text,
                   const ParamLimits& limits, std::size_t count, RangeCheck check) {
  // A point's unit may follow the pair as a whole: "8,9 px".
  std::string whole = trim(text);
  // The px of "8,9 px" is cut from the pair as a whole; each item may still carry its own, as in
  // "8px,9px".
  if (count == 2 && limits.unit == "px") cutSuffix(whole, "px");
  const std::vector<std::string> items = split(whole, ',');
  ParamValue value;
  // The count must match exactly: a point given as "8" or as "8,9,10" is refused, never padded or
  // cut.
  if (items.size() != count) invalid(store, index, text, limits);
  for (std::size_t i = 0; i < count; ++i) {
    if (!toNumber(items[i], limits, &value.v[i]) ||
        (check == RangeCheck::Enforced && !limits.accepts(value.v[i]))) {
      invalid(store, index, text, limits);
    }
  }
  return value;
}

// A byte cannot hold more than 255, so colours are checked whatever the range check says.
ParamValue colorValue(const hostsim::ParamStore& store, int index, std::string_view text,
                      const ParamLimits& limits) {
  const std::string clean = trim(text);
  ParamValue value;
  if (!clean.empty() && clean[0] == '#') {
    unsigned rgb = 0;
    const char* end = clean.data() + clean.size();
    const auto [ptr, ec] = std::from_chars(clean.data() + 1, end, rgb, 16);
    // Only '#' and exactly six hex digits are taken: "#ff8000" gives 255,128,0, while "#fff" is
    // refused for its length.
    if (clean.size() != 7 || ec != std::errc() || ptr != end) invalid(store, index, text, limits);
    value.v = {double((rgb >> 16) & 0xFF), double((rgb >> 8) & 0xFF), double(rgb & 0xFF), 255};
    return value;
  }
  value = numbers(store, index, text, limits, 3, RangeCheck::Enforced);
  value.v[3] = 255;
  return value;
}

ParamValue popupValue(const hostsim::ParamStore& store, int index, std::string_view text,
                      const ParamLimits& limits) {
  ParamValue value;
  // Names are tried first, ignoring case and blanks: with the choices Low and High, "high" picks
  // 2. Only text that names no choice is read as a number from 1.
  const std::string wanted = lower(trim(text));
  for (std::size_t i = 0; i < limits.choices.size(); ++i) {
    if (lower(limits.choices[i]) == wanted) {
      value.v[0] = static_cast<double>(i + 1);
      return value;
    }
  }
  return numbers(store, index, text, limits, 1, RangeCheck::Enforced);
}

json jsonNumber(double number) {
  // Integers below 2^53 in magnitude are exact in a double and print as JSON integers, 50 rather
  // than 50.0; every other number stays a double.
  constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
  if (number == std::floor(number) && std::fabs(number) < kExactIntegers) {
    return static_cast<std::int64_t>(number);
  }
  return number;
}

// A point in percent of the layer, into layer pixels.
ParamValue pointFromShare(const hostsim::ParamStore& store, int index, std::string_view text,
                          const std::array<double, 2>& share, const ImageSize* layer,
                          const ParamLimits& limits, RangeCheck check) {
  if (layer == nullptr) {
    throw Refusal("\"" + std::string(text) + "\" for " + store.declared(index).name +
                  " is in percent of the layer, which needs a layer: give it in layer pixels here");
  }
  ParamValue value;
  // Shares are percents: 50%,25% of a 1920 by 1080 layer gives 960,270.
  value.v[0] = share[0] / 100.0 * layer->width;
  value.v[1] = share[1] / 100.0 * layer->height;
  for (int i = 0; i < 2; ++i) {
    if (check == RangeCheck::Enforced && !limits.accepts(value.v[i])) {
      invalid(store, index, text, limits);
    }
  }
  return value;
}

}  // namespace

std::optional<std::array<double, 2>> layerShareOf(std::string_view text) {
  std::string clean = trim(text);
  // The trailing "of layer" is optional, so both "50%,50%" and the listing's own "50%,50% of
  // layer" read back.
  cutSuffix(clean, "of layer");
  const std::vector<std::string> items = split(clean, ',');
  if (items.size() != 2) return std::nullopt;
  std::array<double, 2> share{};
  for (std::size_t i = 0; i < 2; ++i) {
    std::string item = items[i];
    // Each item needs its own %: "50,50%" is no share, and the caller then reads it as pixels.
    if (!cutSuffix(item, "%") || !toNumber(item, &share[i])) return std::nullopt;
  }
  return share;
}

std::string layerShareText(const std::array<double, 2>& share) {
  return formatNumber(share[0]) + "%," + formatNumber(share[1]) + "% of layer";
}

std::string fractionWarning(const hostsim::ParamStore& store, int index, std::string_view text) {
  const ParamLimits limits = paramLimits(store, index);
  double number = 0;
  // Warns only for a percent parameter given strictly between 0 and 1: Metallic=0.5 is read as 0.5
  // %, and the message suggests writing 50 for 50 %.
  if (limits.unit != "%" || !toNumber(text, &number) || !(number > 0 && number < 1)) return {};
  const std::string name = store.declared(index).name;
  return name + "=" + trim(text) + " is read as " + trim(text) + " % (values are in percent); " +
         "for " + formatNumber(number * 100) + " % write " + formatNumber(number * 100);
}

int settableIndex(const hostsim::ParamStore& store, std::string_view name) {
  const int index = store.indexOf(trim(name));
  // A known name that takes no value, such as a group start, is refused outright rather than
  // matched to another name.
  if (index >= 0 && paramLimits(store, index).kind != ValueKind::None) return index;
  if (index >= 0) throw Refusal("\"" + std::string(name) + "\" takes no value");
  std::vector<std::string> names;
  // Suggestions come only from names that take a value, starting at index 1 so the input layer is
  // never offered.
  for (int i = 1; i < store.size(); ++i) {
    if (paramLimits(store, i).kind != ValueKind::None) names.push_back(store.declared(i).name);
  }
  throw Refusal("no parameter named \"" + std::string(name) + "\": did you mean " +
                quotedList(closestNames(name, names, 3)) + "? (quellon params lists them all)");
}

ParamValue parseValue(const hostsim::ParamStore& store, int index, std::string_view text,
                      RangeCheck check, const ImageSize* layer) {
  const ParamLimits limits = paramLimits(store, index);
  switch (limits.kind) {
    case ValueKind::Number:
    case ValueKind::Angle:
      return numbers(store, index, text, limits, 1, check);
    case ValueKind::Point:
      // The share form is tried first; any text it does not match is read as layer pixels.
      if (const auto share = layerShareOf(text)) {
        return pointFromShare(store, index, text, *share, layer, limits, check);
      }
      return numbers(store, index, text, limits, 2, check);
    case ValueKind::Color:
      return colorValue(store, index, text, limits);
    case ValueKind::Popup:
      return popupValue(store, index, text, limits);
    case ValueKind::Checkbox: {
      const std::string word = lower(trim(text));
      ParamValue value;
      // Case does not matter: ON, True and 1 turn it on; only off, false and 0 turn it off, and
      // anything else is refused.
      if (word == "on" || word == "true" || word == "1") {
        value.v[0] = 1;
      } else if (!(word == "off" || word == "false" || word == "0")) {
        invalid(store, index, text, limits);
      }
      return value;
    }
    case ValueKind::Layer:
    case ValueKind::None:
      break;
  }
  invalid(store, index, text, limits);
}

ParamValue jsonValue(const hostsim::ParamStore& store, int index, const json& value,
                     const ImageSize* layer) {
  if (value.is_string()) {
    // Strings are parsed as command-line text is, with the range enforced and the layer passed on
    // for shares; numbers, booleans and arrays are turned back into text and parsed with
    // parseValue's default check and no layer.
    return parseValue(store, index, value.get<std::string>(), RangeCheck::Enforced, layer);
  }
  if (value.is_number()) return parseValue(store, index, value.dump());
  if (value.is_boolean()) return parseValue(store, index, value.get<bool>() ? "on" : "off");
  if (value.is_array()) {
    std::string joined;
    for (const auto& item : value) {
      if (!item.is_number()) invalid(store, index, value.dump(), paramLimits(store, index));
      // [8,9] becomes "8,9"; an element that is not a number, such as a string, refuses the whole
      // array.
      joined += (joined.empty() ? "" : ",") + item.dump();
    }
    return parseValue(store, index, joined);
  }
  invalid(store, index, value.dump(), paramLimits(store, index));
}

bool isDefaultWord(std::string_view text) { return lower(trim(text)) == "default"; }

std::string valueText(const hostsim::ParamStore& store, int index, const ParamValue& value) {
  const ParamLimits limits = paramLimits(store, index);
  const auto& v = value.v;
  switch (limits.kind) {
    case ValueKind::Number:
      return formatNumber(v[0]) + (limits.unit == "%"    ? "%"
                                   : limits.unit.empty() ? ""
                                                         : " " + limits.unit);
    case ValueKind::Angle:
      return formatNumber(v[0]) + " deg";
    case ValueKind::Point:
      return formatNumber(v[0]) + "," + formatNumber(v[1]) + " px";
    case ValueKind::Color:
      return formatNumber(v[0]) + "," + formatNumber(v[1]) + "," + formatNumber(v[2]);
    case ValueKind::Popup:
      // Checked as a double first: a number past the list never becomes an index.
      if (limits.accepts(v[0])) return limits.choices[static_cast<std::size_t>(v[0]) - 1];
      return formatNumber(v[0]);
    case ValueKind::Checkbox:
      return v[0] != 0 ? "on" : "off";
    case ValueKind::Layer:
      return value.layer != nullptr ? "a layer" : "none";
    case ValueKind::None:
      break;
  }
  return "-";
}

json valueJson(const hostsim::ParamStore& store, int index, const ParamValue& value) {
  const ParamLimits limits = paramLimits(store, index);
  const auto& v = value.v;
  switch (limits.kind) {
    case ValueKind::Number:
    case ValueKind::Angle:
      return jsonNumber(v[0]);
    case ValueKind::Point:
      return json::array({jsonNumber(v[0]), jsonNumber(v[1])});
    case ValueKind::Color:
      return json::array({jsonNumber(v[0]), jsonNumber(v[1]), jsonNumber(v[2])});
    case ValueKind::Popup:
      return valueText(store, index, value);
    case ValueKind::Checkbox:
      return v[0] != 0;
    case ValueKind::Layer:
    case ValueKind::None:
      break;
  }
  return nullptr;
}

std::pair<std::string, std::string> splitAssignment(std::string_view text) {
  const auto equals = text.find('=');
  // Only the first '=' splits, so the value may itself hold '='; an empty name is refused here,
  // while an empty value goes on to parsing.
  if (equals == std::string_view::npos || trim(text.substr(0, equals)).empty()) {
    throw Refusal("\"" + std::string(text) + "\" is not NAME=VALUE");
  }
  return {trim(text.substr(0, equals)), trim(text.substr(equals + 1))};
}

void applyAssignment(hostsim::ParamStore& store, std::string_view assignment, RangeCheck check) {
  const auto [name, text] = splitAssignment(assignment);
  const int index = settableIndex(store, name);
  // Lookup and parsing both finish before setValue, so a refused assignment leaves the store
  // unchanged.
  store.setValue(index, parseValue(store, index, text, check));
}

std::vector<Keyframe> parseKeyframes(const hostsim::ParamStore& store, int index,
                                     std::string_view text, const ImageSize* layer) {
  std::vector<std::string> keys;
  // Items without a colon are joined back onto the key before them: "0:8,9,2:10,12" gives the keys
  // "0:8,9" and "2:10,12".
  for (const std::string& item : split(text, ',')) {
    if (item.find(':') != std::string::npos || keys.empty()) {
      keys.push_back(item);
    } else {
      keys.back() += "," + item;
    }
  }
  std::vector<Keyframe> frames;
  for (const std::string& key : keys) {
    const auto colon = key.find(':');
    double seconds = 0;
    // TIME may be any finite number of seconds; keys stay in the order given, with no sorting and
    // no check for repeated times.
    if (colon == std::string::npos || !toNumber(std::string_view(key).substr(0, colon), &seconds)) {
      throw Refusal("\"" + key + "\" is not a keyframe TIME:VALUE (TIME in seconds) for " +
                    store.declared(index).name);
    }
    frames.push_back({seconds, parseValue(store, index, std::string_view(key).substr(colon + 1),
                                          RangeCheck::Enforced, layer)});
  }
  return frames;
}

}  // namespace ostra::cli
