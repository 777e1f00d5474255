// What each of the effect's parameters does to the image, in one line a motion designer can act
// on, with its unit. The module declares its
// parameters only through the host's records, which carry no such text: this is the host side's
// own description of them, kept beside the listing that prints it.
#pragma once

#include <string_view>

namespace ostra::cli {

struct ParamDescription {
  std::string_view name;
  std::string_view text;
};

// The line for the parameter of that name (case-sensitive, as declared); empty when there is
// none (group starts and ends).
std::string_view describeParam(std::string_view name);

}  // namespace ostra::cli
