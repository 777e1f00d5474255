/*
 * Adds module-loading subcommands to the CLI11 app. addModuleOptions binds --module and --quiet
 * into a shared ModuleChoice. CLI11 fills that object while parsing, and the subcommand's callback
 * reads it afterwards to check the path, choose the output stream and run the command. The
 * command's result goes into the shared CommandContext's exitCode.
 */
#include "subcommand.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "commands.h"
#include "exit_status.h"

namespace ostra::cli {

std::shared_ptr<ModuleChoice> addModuleOptions(CLI::App& command) {
  // Shared so that the option bindings and the callback's captured copy point at one object, which
  // outlives this function.
  auto choice = std::make_shared<ModuleChoice>();
  // Set before add_option so that capture_default_str shows this path as the default in help.
  choice->path = defaultModulePath();
  command
      .add_option("--module", choice->path,
                  "effect module to load (default: the one beside quellon)")
      ->capture_default_str();
  command.add_flag("--quiet", choice->quiet,
                   "drop the module's own diagnostics (its OpenGL report, shader messages), "
                   "which otherwise go to standard error (default: off)");
  return choice;
}

std::ostream& commandOutput(CommandContext& context, const ModuleChoice& choice) {
  if (choice.quiet) context.output.silenceModule();
  return context.output.out();
}

CLI::App* addCommand(CLI::App& app, const char* name, const char* description, Command command,
                     CommandContext& context) {
  CLI::App* sub = app.add_subcommand(name, description);
  const std::shared_ptr<ModuleChoice> choice = addModuleOptions(*sub);
  // `name` is captured as a raw pointer and `context` by reference, so both must outlive parsing
  // and the callback.
  sub->callback([choice, command, name, &context] {
    std::error_code ignored;
    // The error code only keeps is_regular_file from throwing. A missing path, a directory and a
    // failed check all count as no file.
    if (!std::filesystem::is_regular_file(choice->path, ignored)) {
      context.err << "quellon " << name << ": --module " << choice->path
                  << ": no such file (the effect module to load)\n";
      context.exitCode = kExitRefused;
      return;
    }
    // Quieting happens only after the path check passes, so a refused command silences nothing.
    std::ostream& out = commandOutput(context, *choice);
    context.exitCode = command(choice->path, out, context.err);
  });
  return sub;
}

}  // namespace ostra::cli
