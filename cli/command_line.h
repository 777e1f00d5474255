// quellon's command line: every command with its options, --help and --version.
#pragma once

#include <iosfwd>

#include "standard_output.h"

namespace ostra::cli {

// Parses the arguments and runs the command chosen; returns the process's exit status (2 for a
// command line refused, see exit_status.h).
int runCommandLine(int argc, char** argv, StandardOutput& output, std::ostream& err);

}  // namespace ostra::cli
