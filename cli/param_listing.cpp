/*
 * Builds one Row for each declared parameter from the store's declaration and the preset, then
 * prints the rows as a fixed-width table, as a JSON array, or as the JSON object of values that
 * --params reads back. describe gathers the name, limits, default and flags; describeValue then
 * fills in the current value, which is the preset's where it sets one and otherwise the store's
 * value at time 0. Each printer walks the store by index, so rows come out in declaration order;
 * printValues starts at index 1 and so leaves out the input layer.
 */
#include "param_listing.h"

#include <iomanip>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "param_descriptions.h"
#include "param_limits.h"
#include "param_values.h"

namespace ostra::cli {
namespace {

using nlohmann::json;
// 16.16 fixed point: a record of 65536 is 1.0; used to turn declared defaults into numbers.
constexpr double kFixed = 65536.0;

// Everything a listing shows of one parameter, in the user's units.
struct Row {
  int index = 0;
  A_long id = 0;
  std::string name;
  std::string type;
  ParamLimits limits;
  json dephault;  // null where the type has no value
  std::string defaultText = "-";
  std::string defaultUnit;  // a point's default is a share of the layer, its value in pixels
  json value;               // null where the type has no value
  std::string valueText = "-";
  PF_ParamFlags flags = 0;
  PF_ParamUIFlags uiFlags = 0;
  std::string description;
};

// Only numbers show a valid range; angles and points, whose min and max are just the 16.16 span,
// and colours show none.
json range(const ParamLimits& limits) {
  if (limits.kind != ValueKind::Number) return nullptr;
  return json::array({limits.min, limits.max});
}

json sliderRange(const ParamLimits& limits) {
  if (!limits.slider) return nullptr;
  return json::array({limits.slider->first, limits.slider->second});
}

// A percent range puts the sign on both bounds, as in 0%..100%; any other unit follows once, as in
// 0..40 px; a parameter with no unit shows bare numbers.
std::string rangeText(const json& r, const ParamLimits& limits) {
  if (r.is_null()) return "-";
  const bool percent = limits.unit == "%";
  const std::string bound = percent ? "%" : "";
  const std::string unit = percent || limits.unit.empty() ? "" : " " + limits.unit;
  return formatNumber(r[0].get<double>()) + bound + ".." + formatNumber(r[1].get<double>()) +
         bound + unit;
}

// The value the host holds now. A point left at its default stays "default": its default is a
// share of whatever layer it meets.
void describeValue(const hostsim::ParamStore& store, const Preset& preset, Row& row) {
  const std::optional<hostsim::ParamValue> set = preset.value(row.index);
  switch (row.limits.kind) {
    case ValueKind::None:
      return;
    case ValueKind::Layer:
      row.valueText = "none";
      return;
    case ValueKind::Point:
      // A point set as a share of the layer is shown as that share, because its pixels depend on
      // the layer it will meet.
      if (const auto share = preset.layerShare(row.index)) {
        row.value = layerShareText(*share);
        row.valueText = layerShareText(*share);
        return;
      }
      if (!set) {
        row.value = "default";
        row.valueText = "default";
        return;
      }
      break;
    default:
      break;
  }
  // Any other kind shows the preset's value where it sets one, else what the store holds at time
  // 0.
  const hostsim::ParamValue value = set ? *set : store.valueAt(row.index, 0);
  row.value = valueJson(store, row.index, value);
  row.valueText = valueText(store, row.index, value);
}

Row describe(const hostsim::ParamStore& store, const Preset& preset, int index) {
  const PF_ParamDef& def = store.declared(index);
  Row row;
  row.index = index;
  row.id = def.uu.id;
  // Index 0 is the input layer; it takes the name the description table knows it by.
  row.name = index == 0 ? "(input layer)" : def.name;
  row.type = hostsim::paramTypeName(def.param_type);
  row.limits = paramLimits(store, index);
  row.flags = def.flags;
  row.uiFlags = def.ui_flags;
  row.description = std::string(describeParam(row.name));
  row.defaultUnit = row.limits.unit;
  const PF_ParamDefUnion& u = def.u;
  hostsim::ParamValue dephault;
  switch (def.param_type) {
    case PF_Param_SLIDER:
      dephault.v[0] = u.sd.dephault;
      break;
    case PF_Param_FIX_SLIDER:
      dephault.v[0] = u.fd.dephault / kFixed;
      break;
    case PF_Param_FLOAT_SLIDER:
      dephault.v[0] = u.fs_d.value;
      break;
    case PF_Param_ANGLE:
      dephault.v[0] = u.ad.dephault / kFixed;
      break;
    case PF_Param_CHECKBOX:
      dephault.v[0] = u.bd.dephault;
      break;
    case PF_Param_COLOR:
      dephault.v = {double(u.cd.dephault.red), double(u.cd.dephault.green),
                    double(u.cd.dephault.blue), 255};
      break;
    case PF_Param_POPUP:
      dephault.v[0] = u.pd.dephault;
      break;
    // A point's default text and JSON come straight from the declared shares, which leaves
    // dephault non-null so that the valueJson step below is skipped for it.
    case PF_Param_POINT:
      // Declared as percentages of the layer; values are set in layer pixels.
      row.dephault = json::array({u.td.x_dephault / kFixed, u.td.y_dephault / kFixed});
      row.defaultText = layerShareText({u.td.x_dephault / kFixed, u.td.y_dephault / kFixed});
      row.defaultUnit = "% of layer";
      break;
    case PF_Param_LAYER:
      row.defaultText = "none";
      break;
    default:
      break;
  }
  // Every other kind that takes a value goes through valueJson and valueText, so a default prints
  // in the same form as a value: a fixed slider default of 3276800 shows as 50.
  if (row.dephault.is_null() && row.limits.kind != ValueKind::None &&
      row.limits.kind != ValueKind::Layer) {
    row.dephault = valueJson(store, index, dephault);
    row.defaultText = valueText(store, index, dephault);
  }
  describeValue(store, preset, row);
  return row;
}

// Flags print in hexadecimal: 64 shows as 0x40.
std::string hex(A_long value) {
  std::ostringstream text;
  text << "0x" << std::hex << value;
  return text.str();
}

// Choices are numbered from 1, as a popup selects them: Low and High give "1 Low | 2 High".
std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    text += (i == 0 ? "" : " | ") + std::to_string(i + 1) + " " + items[i];
  }
  return text;
}

}  // namespace

void printParams(const hostsim::Host& host, const Preset& preset, std::ostream& out) {
  const hostsim::ParamStore& store = host.params();
  // These widths match the ones each row uses below; setw only pads, so a longer text pushes the
  // rest of its line to the right instead of being cut.
  out << std::left << std::setw(4) << "idx" << std::setw(7) << "id" << std::setw(18) << "name"
      << std::setw(14) << "type" << std::setw(20) << "default" << std::setw(18) << "value"
      << std::setw(16) << "valid" << std::setw(16) << "slider"
      << "flags/ui  shown  description; choices\n";
  for (int index = 0; index < store.size(); ++index) {
    const Row row = describe(store, preset, index);
    out << std::setw(4) << row.index << std::setw(7) << row.id << std::setw(18) << row.name
        << std::setw(14) << row.type << std::setw(20) << row.defaultText << std::setw(18)
        << row.valueText << std::setw(16) << rangeText(range(row.limits), row.limits)
        << std::setw(16) << rangeText(sliderRange(row.limits), row.limits) << std::setw(10)
        << (hex(row.flags) + "/" + hex(row.uiFlags)) << std::setw(7)
        << (host.streamHidden(index) ? "hidden" : "yes")
        << (row.description.empty() ? "-" : row.description)
        << (row.limits.choices.empty() ? "" : "; " + joined(row.limits.choices)) << '\n';
  }
}

void printParamsJson(const hostsim::Host& host, const Preset& preset, std::ostream& out) {
  const hostsim::ParamStore& store = host.params();
  json list = json::array();
  for (int index = 0; index < store.size(); ++index) {
    const Row row = describe(store, preset, index);
    list.push_back({{"index", row.index},
                    {"id", row.id},
                    {"name", row.name},
                    {"type", row.type},
                    {"description", row.description},
                    {"default", row.dephault},
                    {"default_unit", row.defaultUnit},
                    {"value", row.value},
                    {"valid", range(row.limits)},
                    {"slider", sliderRange(row.limits)},
                    {"percent", row.limits.percent},
                    {"unit", row.limits.unit},
                    {"choices", row.limits.choices},
                    {"flags", row.flags},
                    {"ui_flags", row.uiFlags},
                    {"hidden", host.streamHidden(index)}});
  }
  out << list.dump(2) << '\n';
}

void printValues(const hostsim::ParamStore& store, const Preset& preset, std::ostream& out) {
  // One parameter a line, in the effect's order, so that a saved look reads like the panel.
  std::string separator = "{\n";
  for (int index = 1; index < store.size(); ++index) {
    const Row row = describe(store, preset, index);
    // Parameters with no value, and layers, leave value null and are skipped, so the object holds
    // only what --params can set.
    if (row.value.is_null()) continue;
    out << separator << "  " << json(row.name).dump() << ": " << row.value.dump();
    separator = ",\n";
  }
  // With nothing printed the result is "{}"; otherwise the last entry ends its own line and the
  // brace follows on the next.
  out << (separator == "{\n" ? "{" : "\n") << "}\n";
}

}  // namespace ostra::cli
