// The declared parameters as a user reads them: `quellon params` prints these, and the names
// are those `--set` accepts.
#pragma once

#include <iosfwd>

#include "hostsim/host.h"
#include "preset.h"

namespace ostra::cli {

// Every parameter with its declaration, the value it holds now (`preset`'s or its default)
// and whether the host shows it.
void printParams(const hostsim::Host& host, const Preset& preset, std::ostream& out);
void printParamsJson(const hostsim::Host& host, const Preset& preset, std::ostream& out);
// The value of every parameter that takes one, as the JSON object `--params` reads back.
void printValues(const hostsim::ParamStore& store, const Preset& preset, std::ostream& out);

}  // namespace ostra::cli
