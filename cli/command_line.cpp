/*
 * Builds quellon's CLI11 command tree and runs it. Each add*Command function registers a
 * subcommand whose options write into an options struct held by shared_ptr, and the subcommand's
 * callback stores the command's exit status in the shared CommandContext. Before CLI11 parses,
 * runCommandLine checks the first argument against the registered command names, so a mistyped
 * command gets a suggestion. It then maps CLI11's parse errors to the refused status, and
 * otherwise returns whatever exit code the chosen command's callback left in the context.
 */
#include "command_line.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "closest_names.h"
#include "commands.h"
#include "drawing_commands.h"
#include "exit_status.h"
#include "image_files.h"
#include "report.h"
#include "subcommand.h"

namespace ostra::cli {
namespace {

void addParamsCommand(CLI::App& app, CommandContext& context) {
  // The callback lambda outlives this function and keeps the struct alive through its own copy of
  // the pointer; CLI11 writes parsed values into the same struct through the references bound
  // below.
  auto options = std::make_shared<ParamsOptions>();
  CLI::App* params = addCommand(
      app, "params", "declare the parameters and list them with their current values",
      [options](const std::string& module, std::ostream& out, std::ostream& err) {
        return runParams(module, *options, out, err);
      },
      context);
  // The --json handle is kept so that --values can exclude it, which makes CLI11 refuse a command
  // line that gives both.
  CLI::Option* json =
      params->add_flag("--json", options->json, "print the listing as JSON (default: a table)");
  params
      ->add_flag("--values", options->values,
                 "print only the current values, as the JSON object that render --params reads; "
                 "save a look with > look.json (default: the whole listing)")
      ->excludes(json);
  params->add_option("--set", options->sets,
                     "NAME=VALUE, applied as a user's change; repeatable (default: none)");
  params->add_option("--params", options->paramsFile,
                     "FILE.json of NAME: VALUE, applied before --set (default: none)");
}

void addRenderCommand(CLI::App& app, CommandContext& context) {
  auto options = std::make_shared<RenderOptions>();
  // RenderOptions keeps time, fps and depth as optionals that stay empty unless given. CLI11
  // parses them into these plain values first, and the parse-complete callback below copies them
  // across only when they appeared.
  auto time = std::make_shared<double>(0);
  auto fps = std::make_shared<double>(30);
  auto depth = std::make_shared<int>(8);
  CLI::App* render = addCommand(
      app, "render", "render an image, or a sequence of them, through the effect",
      [options](const std::string& module, std::ostream& out, std::ostream& err) {
        return runRender(module, *options, out, err);
      },
      context);
  render
      ->add_option("input", options->input,
                   std::string("input image (") + formatsRead() +
                       "; straight alpha; RGB and grey images are converted), or with --frames a "
                       "pattern like in_####.png: frame N is read from in_000N.png")
      ->required();
  render
      ->add_option("-o,--output", options->output,
                   std::string("output image, its format by its extension: ") + formatsWritten() +
                       "; or with --frames a pattern like out_####.png; each file is written "
                       "whole or not at all, and never over an input")
      ->required();
  render
      ->add_option("--alpha-from", options->alphaFrom,
                   "the layer's shape: its alpha, or for artwork without alpha (white on black) "
                   "its luminance, red, green or blue, times its alpha (default: alpha)")
      ->check(CLI::IsMember({"alpha", "luminance", "red", "green", "blue"}));
  render->add_option("--set", options->sets,
                     "NAME=VALUE in the unit quellon params lists (pixels, percent, degrees, "
                     "0-255 colour channels), written with that unit or none: 30, 30px, 50 %, "
                     "\"8,9 px\", \"10%,0% of layer\"; VALUE \"default\" keeps the default; "
                     "repeatable (default: every parameter at its default)");
  render->add_option("--params", options->paramsFile,
                     "FILE.json of NAME: VALUE, as params --values prints it; --set wins over "
                     "it (default: none)");
  render->add_option("--key", options->keys,
                     "NAME=T0:V0,T1:V1,... keyframes: times in seconds, values in the "
                     "parameter's unit; repeatable (default: none)");
  render->add_option("--map-layer", options->mapLayer,
                     "image used as the Map Layer when Map Type is Custom Layer, or with --frames "
                     "a pattern like map_####.png (default: none)");
  render
      ->add_option("--downsample", options->downsample,
                   "N: render at 1/N of the size in each direction, as a host's preview, 1 to "
                   "64 (default: 1)")
      ->check(CLI::Range(1, 64));
  render->add_option("--region", options->region,
                     "X,Y,W,H: render only this rectangle of the output, in pixels of the layer "
                     "as delivered (after --downsample), as a host asks for the part of a layer "
                     "it shows; X and Y may be negative; the image written is the part that "
                     "meets the layer (default: the whole layer)");
  render
      ->add_option("--gpu-memory", options->gpuMemory,
                   "MiB: the most GPU memory the render may hold at once, 16 to 1048576; a layer "
                   "that needs more is rendered in tiles, the same image (default: the module's, "
                   "512, or the environment's OSTRA_GPU_MEMORY)")
      ->check(CLI::Range(16.0, 1048576.0));
  // Option handles are kept for --time, --fps and --depth so the callback can ask each one whether
  // it was given.
  CLI::Option* timeOption = render->add_option(
      "--time", *time, "the time rendered, in seconds, for --key animations (default: 0)");
  render->add_option("--frames", options->frames,
                     "A..B: render frame numbers A to B, frame N at N / fps seconds, into a -o "
                     "pattern (default: one image at --time)");
  CLI::Option* fpsOption = render->add_option(
      "--fps", *fps, "frames per second of --frames, above 0 to 1000 (default: 30)");
  CLI::Option* depthOption =
      render
          ->add_option("--depth", *depth,
                       "bits a channel of the worlds rendered: 8 or 16 (8- or 16-bit PNG or "
                       "TIFF files) or 32 (float: OpenEXR files only, which the Windows build "
                       "does not write) (default: the output's: 8 for .png, 16 for .tif, 32 for "
                       ".exr)")
          ->check(CLI::IsMember({8, 16, 32}));
  render->footer(
      "Parameter names, types, valid ranges, units and what each does: quellon params.\n"
      "Exit status: 0 written; 1 the render failed (frames already written are kept); 2 the "
      "command line or an input was refused (missing, unreadable, truncated, not an image); 130 "
      "a sequence stopped by Ctrl-C or SIGTERM after a frame (frames written are kept).");
  // Runs before the command does: it reads whether --time, --fps and --depth were given.
  render->parse_complete_callback([options, time, fps, depth, timeOption, fpsOption, depthOption] {
    // count() is above 0 only when the option appeared on the command line; otherwise the optional
    // stays empty and the render chooses its own default.
    if (timeOption->count() > 0) options->time = *time;
    if (fpsOption->count() > 0) options->fps = *fps;
    if (depthOption->count() > 0) options->depth = *depth;
    // The progress bar is decided once, from whether standard error is a terminal.
    options->progress = standardErrorIsTerminal();
  });
}

void addCompareCommand(CLI::App& app, CommandContext& context) {
  // compare is added directly rather than through addCommand, so its callback receives no module
  // path; it only takes the two image paths.
  auto compared = std::make_shared<std::pair<std::string, std::string>>();
  CLI::App* compare =
      app.add_subcommand("compare", "compare two images within the goldens' tolerance");
  const std::string image =
      std::string("image file (") + formatsRead() + "), read at 8 bits a channel";
  compare->add_option("first", compared->first, image)->required();
  compare->add_option("second", compared->second, image)->required();
  // The context is captured by reference: it lives in runCommandLine's frame, which outlasts
  // app.parse, the only place this callback runs.
  compare->callback([compared, &context] {
    context.exitCode =
        runCompare(compared->first, compared->second, context.output.out(), context.err);
  });
}

// A first argument that names no command: the names there are, and the nearest.
std::string unknownCommand(CLI::App& app, int argc, char** argv) {
  // An empty result means there is nothing to complain about: there is no argument, or the first
  // argument is an option such as --help, so CLI11 handles it.
  if (argc < 2 || argv[1][0] == '-') return {};
  std::vector<std::string> names;
  // The predicate accepts every subcommand, so this lists all registered commands in the order
  // they were added. An exact match returns empty so that normal parsing runs.
  for (const CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) {
    if (command->get_name() == argv[1]) return {};
    names.push_back(command->get_name());
  }
  // Example: "rendr" gives: did you mean "render"? The commands are "about", "info", "params",
  // "render" and "compare", plus the drawing commands when they are built.
  return "unknown command \"" + std::string(argv[1]) + "\": did you mean " +
         quotedList(closestNames(argv[1], names, 1)) + "? The commands are " +
         quotedList(names, " and ") + " (quellon --help describes them)";
}

}  // namespace

int runCommandLine(int argc, char** argv, StandardOutput& output, std::ostream& err) {
  CLI::App app{"Ostra Quellon: load the effect module and send it commands"};
  // Parsing fails when no command is given.
  app.require_subcommand(1);
  // Options are written --name on every build, so an argument starting with "/" is a path,
  // whatever CLI11 takes it for on Windows. Subcommands inherit this as they are added.
  app.allow_windows_style_options(false);
  app.footer(
      "quellon COMMAND --help describes a command; quellon params lists the effect's "
      "parameters.\nExit status: 0 done, 1 the work failed, 2 the command line or an input was "
      "refused.");
  // The version callback loads the module beside quellon. It runs during app.parse, so a module
  // that cannot be loaded ends in the catch-all below, which reports it as --version.
  app.set_version_flag(
      "--version",
      [] {
        hostsim::Host host(defaultModulePath());
        return versionText(host);
      },
      "print the version the module beside quellon reports, and exit");

  // Each command callback writes its exit status into this context, and runCommandLine returns
  // that status after a successful parse.
  CommandContext context{output, err};
  addCommand(app, "about", "print the effect's About text", runAbout, context);
  addCommand(app, "info", "print what the effect's PiPL says", runInfo, context);
  addParamsCommand(app, context);
  addRenderCommand(app, context);
  addCompareCommand(app, context);
#if OSTRA_QUELLON_DRAWS
  // The drawing commands are registered only when OSTRA_QUELLON_DRAWS is set.
  addDrawingCommands(app, context);
#endif

  // This check runs before parsing so a mistyped command gets a suggestion rather than CLI11's own
  // message, and it exits with the refused status.
  if (const std::string unknown = unknownCommand(app, argc, argv); !unknown.empty()) {
    err << "quellon: " << unknown << '\n';
    return kExitRefused;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& refused) {
    // app.exit prints help, the version or the error message. CLI11 delivers --help and --version
    // as ParseErrors with status 0, so they return 0; every other parse error becomes
    // kExitRefused, whatever CLI11's own code is.
    const int status = app.exit(refused, output.out(), err);
    return status == 0 ? 0 : kExitRefused;
  } catch (...) {
    return reportFailure("--version", err);
  }
  // The command's own status; its callback ran inside app.parse.
  return context.exitCode;
}

}  // namespace ostra::cli
