// What quellon's commands share on the command line: where their output goes, the exit status
// they set, and the options of a command that loads the effect module.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "standard_output.h"

namespace ostra::cli {

// Made by main and handed to every command.
struct CommandContext {
  StandardOutput& output;
  std::ostream& err;
  int exitCode = 0;
};

// `--module PATH` (by default the module beside quellon) and `--quiet`.
struct ModuleChoice {
  std::string path;
  bool quiet = false;
};
std::shared_ptr<ModuleChoice> addModuleOptions(CLI::App& command);
// Silences the module when asked to; returns where the command writes its output.
std::ostream& commandOutput(CommandContext& context, const ModuleChoice& choice);

// Runs with the module's path, standard output and standard error; returns the exit code.
using Command = std::function<int(const std::string&, std::ostream&, std::ostream&)>;

// Adds a command that loads the module; when it is chosen, the context's exit code gets what
// `command` returns.
CLI::App* addCommand(CLI::App& app, const char* name, const char* description, Command command,
                     CommandContext& context);

}  // namespace ostra::cli
