// Settings that are read but change nothing, found before a render: a parameter given while the
// effect hides it (its own visibility rules, as the host learns them from Update Params UI) or
// while the other settings leave it no effect, and Bevel Start not below Bevel End.
#pragma once

#include <string>
#include <vector>

#include "hostsim/host.h"
#include "preset.h"

namespace ostra::cli {

// One line each. The host's stream flags must be up to date with the values `preset` gives
// (sent Update Params UI with them); values are judged at `seconds`.
std::vector<std::string> settingWarnings(const hostsim::Host& host, const Preset& preset,
                                         double seconds);

// Sends Update Params UI with every value at `seconds`, so that the host's stream flags show
// what the effect hides with them. Throws std::runtime_error.
void updateParamsUi(hostsim::Host& host, double seconds);

}  // namespace ostra::cli
