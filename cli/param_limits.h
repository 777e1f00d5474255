// What each parameter accepts, in the units a user writes it: read from the records the module
// declared, so that a value the host would never hold is refused before anything renders.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/param_store.h"

namespace ostra::cli {

enum class ValueKind { None, Number, Angle, Point, Color, Popup, Checkbox, Layer };

struct ParamLimits {
  ValueKind kind = ValueKind::None;
  bool whole = false;       // an integer slider
  bool percent = false;     // shown, written and read in percent
  bool fixedPoint = false;  // held as 16.16 fixed point
  double min = 0;           // the valid range; angles and points: what a 16.16 value holds
  double max = 0;
  std::optional<std::pair<double, double>> slider;  // the slider's range, where it has one
  std::string unit;                  // "px", "%", "deg" or empty: what follows a number in listings
  std::vector<std::string> choices;  // popups

  // Within the valid range, and whole where it must be.
  bool accepts(double number) const;
  // What a value must be, with the range and the unit: "a whole number from 0 to 40, in pixels".
  std::string expected() const;
};

ParamLimits paramLimits(const hostsim::ParamStore& store, int index);

// The shortest text that reads back as the same number: 2.2, 55.5, 100.
std::string formatNumber(double number);

}  // namespace ostra::cli
