/*
 * Turns one declared parameter record into ParamLimits: its kind, its valid and slider ranges in
 * the user's units, whether it must be whole or is held as 16.16 fixed point, its unit and its
 * popup choices. paramLimits reads the record afresh on each call; accepts then checks a parsed
 * number against the limits, and expected describes them for refusal messages. Fixed-point records
 * are divided by 65536 and float bounds are taken back to the decimal they were written as, so
 * ranges print as the module declared them.
 */
#include "param_limits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "closest_names.h"

namespace ostra::cli {
namespace {

// One unit of a 16.16 record: a record holding 65536 is 1.0.
constexpr double kFixed = 65536.0;
// What a 16.16 record holds: angles and point coordinates.
constexpr double kFixedMin = -32768.0;
// The integer part's largest value is taken as the maximum, so 32767 passes while any fraction
// above it is refused.
constexpr double kFixedMax = 32767.0;

// The module declares its sliders without units; these measure distances in layer pixels.
// (Extrude is not one: it is a share of each point's distance from Extrude Center.)
constexpr std::array<std::string_view, 3> kPixelSliders = {"Bevel Start", "Bevel End", "Smooth"};

// Percent comes first; a slider that is neither in percent nor in the pixel list gets no unit, and
// its number is written bare.
std::string numberUnit(const PF_ParamDef& def, bool percent) {
  if (percent) return "%";
  const std::string_view name(def.name);
  return std::find(kPixelSliders.begin(), kPixelSliders.end(), name) != kPixelSliders.end() ? "px"
                                                                                            : "";
}

std::string unitWords(const std::string& unit) {
  if (unit == "%") return "in percent (50, 50% or 50 %)";
  if (unit == "px") return "in pixels (30 or 30 px)";
  if (unit == "deg") return "in degrees";
  return "with no unit";
}

// The decimal a single-precision bound was written as: 0.1f is 0.1, not 0.10000000149.
double decimal(float bound) {
  char text[32];
  // With no format given, to_chars writes the shortest text that reads back as the same float;
  // parsing that text as a double gives 0.1 rather than 0.10000000149011612. If either step fails,
  // the float's own double value is kept.
  const auto [end, ec] = std::to_chars(text, text + sizeof(text), bound);
  double value = bound;
  if (ec == std::errc()) std::from_chars(text, end, value);
  return value;
}

std::string range(double min, double max) {
  return "from " + formatNumber(min) + " to " + formatNumber(max);
}

}  // namespace

std::string formatNumber(double number) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof(text), number);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}

// For example, a whole slider from 0 to 40 refuses 2.5 at the floor check, and NaN or infinity
// never reaches a comparison.
bool ParamLimits::accepts(double number) const {
  if (!std::isfinite(number)) return false;
  if (whole && number != std::floor(number)) return false;
  if (fixedPoint) {
    // Compared as the record will hold it.
    if (number < kFixedMin || number > kFixedMax) return false;
    // Rounded to the nearest 1/65536 first: 100.000001 becomes exactly 100 and so passes a bound
    // of 100, just as the record would store it.
    number = std::round(number * kFixed) / kFixed;
  } else if (kind == ValueKind::Number && !whole) {
    // The declared bounds are single-precision floats, which a double near them may pass.
    const auto slack = [](double bound) { return std::max(1.0, std::fabs(bound)) * 1e-7; };
    return number >= min - slack(min) && number <= max + slack(max);
  }
  return number >= min && number <= max;
}

std::string ParamLimits::expected() const {
  switch (kind) {
    case ValueKind::Number:
      return std::string(whole ? "a whole number " : "a number ") + range(min, max) + ", " +
             unitWords(unit);
    case ValueKind::Angle:
      return "an angle " + range(min, max) + ", in degrees (45 or 45 deg)";
    case ValueKind::Point:
      return "\"X,Y\", each " + range(min, max) +
             ", in layer pixels (\"8,9\" or \"8,9 px\"), or "
             "\"X%,Y%\" in percent of the layer";
    case ValueKind::Color:
      return "\"R,G,B\" with each a whole number " + range(min, max) + ", or \"#RRGGBB\"";
    case ValueKind::Popup:
      return "a choice number from 1 to " + std::to_string(choices.size()) + " or one of " +
             quotedList(choices);
    case ValueKind::Checkbox:
      return "on or off";
    case ValueKind::Layer:
      return "a layer, given with --map-layer FILE.png";
    case ValueKind::None:
      break;
  }
  return "nothing: it takes no value";
}

// Each case fills only the fields its record carries, and the rest keep their zero or empty
// defaults; that is how a colour gets 0..255 and a checkbox 0..1.
ParamLimits paramLimits(const hostsim::ParamStore& store, int index) {
  const PF_ParamDef& def = store.declared(index);
  const PF_ParamDefUnion& u = def.u;
  ParamLimits limits;
  switch (def.param_type) {
    case PF_Param_SLIDER:
      limits.kind = ValueKind::Number;
      limits.whole = true;
      limits.min = u.sd.valid_min;
      limits.max = u.sd.valid_max;
      limits.slider = std::pair<double, double>(u.sd.slider_min, u.sd.slider_max);
      break;
    case PF_Param_FIX_SLIDER:
      limits.kind = ValueKind::Number;
      limits.fixedPoint = true;
      limits.percent = u.fd.display_flags == PF_ValueDisplayFlag_PERCENT;
      limits.min = u.fd.valid_min / kFixed;
      limits.max = u.fd.valid_max / kFixed;
      limits.slider = std::pair(u.fd.slider_min / kFixed, u.fd.slider_max / kFixed);
      break;
    case PF_Param_FLOAT_SLIDER:
      limits.kind = ValueKind::Number;
      limits.percent = u.fs_d.display_flags == PF_ValueDisplayFlag_PERCENT;
      limits.min = decimal(u.fs_d.valid_min);
      limits.max = decimal(u.fs_d.valid_max);
      limits.slider = std::pair(decimal(u.fs_d.slider_min), decimal(u.fs_d.slider_max));
      break;
    case PF_Param_ANGLE:
      limits.kind = ValueKind::Angle;
      limits.fixedPoint = true;
      limits.unit = "deg";
      break;
    case PF_Param_POINT:
      limits.kind = ValueKind::Point;
      limits.fixedPoint = true;
      limits.unit = "px";
      break;
    case PF_Param_COLOR:
      limits.kind = ValueKind::Color;
      limits.whole = true;
      limits.max = 255;
      break;
    case PF_Param_POPUP:
      limits.kind = ValueKind::Popup;
      limits.whole = true;
      limits.choices = store.choices(index);
      limits.min = 1;
      // Choices are numbered from 1: three choices give a range of 1..3.
      limits.max = static_cast<double>(limits.choices.size());
      break;
    case PF_Param_CHECKBOX:
      limits.kind = ValueKind::Checkbox;
      limits.whole = true;
      limits.max = 1;
      break;
    case PF_Param_LAYER:
      limits.kind = ValueKind::Layer;
      break;
    default:
      break;
  }
  if (limits.kind == ValueKind::Number) limits.unit = numberUnit(def, limits.percent);
  // Angles and points declare no valid range, so they take the whole span a 16.16 record holds,
  // from -32768 to 32767.
  if (limits.fixedPoint && limits.kind != ValueKind::Number) {
    limits.min = kFixedMin;
    limits.max = kFixedMax;
  }
  return limits;
}

}  // namespace ostra::cli
