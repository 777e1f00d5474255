// The names a user most likely meant when a name is not known: a parameter or a command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostra::cli {

// Up to `count` of `names`, nearest first by edit distance, ignoring case; ties keep the
// order of `names`.
std::vector<std::string> closestNames(std::string_view wanted,
                                      const std::vector<std::string>& names, std::size_t count);

// "\"A\", \"B\" or \"C\"".
std::string quotedList(const std::vector<std::string>& names, std::string_view lastJoin = " or ");

}  // namespace ostra::cli
