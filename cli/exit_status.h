// How a quellon command ends: 0 done, 1 the work failed, 2 the command line or one of its inputs
// was refused before anything was rendered or written.
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string_view>

namespace ostra::cli {

constexpr int kExitFailed = 1;
constexpr int kExitRefused = 2;

// A value, option or input that quellon refuses before doing any work.
class Refusal : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// For a catch (...) block: writes "quellon COMMAND: what went wrong" as a line of its own and
// returns the exit status of the exception being handled.
int reportFailure(std::string_view command, std::ostream& err);

}  // namespace ostra::cli
