/*
 * Registers the Cairo-drawing subcommands: sample, demo, header and bench. Each keeps its options
 * in a struct or value held by shared_ptr and captured by its callback, and each callback stores
 * its command's exit status in the shared CommandContext. Header and bench add the module-choosing
 * options through addModuleOptions and route output through commandOutput. Demo goes through
 * addCommand, and sample, which loads no module, writes to the context's standard output.
 */
#include "drawing_commands.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench.h"
#include "commands.h"
#include "image_limits.h"

namespace ostra::cli {
namespace {

// `header -o FILE [--scale N] [--panel-color R,G,B]`; the colour's channels are 0 to 255.
void addHeaderCommand(CLI::App& app, CommandContext& context) {
  CLI::App* sub = app.add_subcommand("header", "draw the Effect Controls header into a PNG image");
  auto options = std::make_shared<HeaderOptions>();
  const std::shared_ptr<ModuleChoice> module = addModuleOptions(*sub);
  // The panel colour stays empty unless --panel-color is given, and then panelColor stays unset so
  // the host's own colour is used.
  auto panel = std::make_shared<std::vector<int>>();
  sub->add_option("-o,--output", options->output, "PNG file to write")->required();
  sub->add_option("--scale", options->scale,
                  "pixels per panel unit, 1 to 16; the header is 200 x 50 units (default: 1)")
      ->check(CLI::Range(1, 16));
  // With the comma delimiter and expected(3), "R,G,B" splits into exactly three integers, and each
  // is range-checked on its own.
  sub->add_option("--panel-color", *panel,
                  "panel background as R,G,B, each 0 to 255 (default: the host's dark grey)")
      ->delimiter(',')
      ->expected(3)
      ->check(CLI::Range(0, 255));
  sub->callback([options, module, panel, &context] {
    if (!panel->empty()) {
      // Widened to the host's 16-bit channels: 255 becomes 65535.
      const auto wide = [](int channel) { return static_cast<A_u_short>(channel * 257); };
      // Example: 128 becomes 32896, so 0 and 255 land exactly on the ends of the 16-bit range.
      options->panelColor = PF_App_Color{wide((*panel)[0]), wide((*panel)[1]), wide((*panel)[2])};
    }
    // The module path is read inside the callback, after parsing has filled the ModuleChoice.
    options->modulePath = module->path;
    context.exitCode = runHeader(*options, commandOutput(context, *module), context.err);
  });
}

// `bench [--size WxH]... [--frames N] [--timed-frames N] [--scaling] [--look NAME]... [--model]
// [--json FILE]`, or `bench --threads N[,N...] [--size WxH] [--look NAME] [--frames N]`.
void addBenchCommand(CLI::App& app, CommandContext& context) {
  CLI::App* sub = app.add_subcommand("bench", "time warm frames of the module's Render");
  auto options = std::make_shared<BenchOptions>();
  const std::shared_ptr<ModuleChoice> module = addModuleOptions(*sub);
  sub->add_option("--size", options->sizes,
                  "WxH in pixels, repeatable (default: 1920x1080 and 3840x2160)");
  sub->add_option(
         "--frames", options->frames,
         "warm frames timed per look, 1 to 1000 (default: " + std::to_string(options->frames) + ")")
      ->check(CLI::Range(1, 1000));
  sub->add_option("--timed-frames", options->timedFrames,
                  "frames with the pass timers on, each after one warm frame more, 0 to 1000 "
                  "(default: " +
                      std::to_string(options->timedFrames) + ")")
      ->check(CLI::Range(0, 1000));
  sub->add_flag("--scaling", options->scaling,
                "also time against pixels and Bevel End (default: off)");
  sub->add_option("--look", options->looks, "only this look, repeatable (default: every look)");
  sub->add_flag("--model", options->model,
                "also project each pass onto a desktop and a laptop GPU from the work it reports "
                "(default: off)");
  sub->add_option("--json", options->json,
                  "also write the figures to this JSON file (default: none)");
  // With the comma delimiter, "--threads 1,2,4" and repeated --threads options both add counts,
  // and each count is checked to lie from 1 to 16.
  sub->add_option("--threads", options->threads,
                  "instead, N host threads render one look at once, 1 to 16, repeatable or "
                  "N,N,... (default: none)")
      ->delimiter(',')
      ->check(CLI::Range(1, 16));
  sub->callback([options, module, &context] {
    options->modulePath = module->path;
    context.exitCode = runBench(*options, commandOutput(context, *module), context.err);
  });
}

}  // namespace

void addDrawingCommands(CLI::App& app, CommandContext& context) {
  // The folder defaults to "out" and is read through the pointer when the command runs, so it
  // picks up the --out value that was parsed.
  auto demoDir = std::make_shared<std::string>("out");
  // addCommand returns the subcommand, so --out is attached to demo itself.
  addCommand(
      app, "demo", "render the built-in artwork through a set of looks",
      [demoDir](const std::string& module, std::ostream& out, std::ostream& err) {
        return runDemo(module, *demoDir, out, err);
      },
      context)
      ->add_option("--out", *demoDir, "folder for the pictures (default: out)");
  auto sampleOutput = std::make_shared<std::string>();
  auto sampleSize = std::make_shared<std::pair<int, int>>(256, 128);
  CLI::App* sample = app.add_subcommand("sample", "write the built-in artwork as a PNG");
  sample->add_option("-o,--output", *sampleOutput, "output PNG")->required();
  sample->add_option("--width", sampleSize->first, "width in pixels, 1 to 30000 (default: 256)")
      ->check(CLI::Range(1, kLargestWorldSide));
  sample->add_option("--height", sampleSize->second, "height in pixels, 1 to 30000 (default: 128)")
      ->check(CLI::Range(1, kLargestWorldSide));
  sample->callback([sampleOutput, sampleSize, &context] {
    context.exitCode = runSample(*sampleOutput, sampleSize->first, sampleSize->second,
                                 context.output.out(), context.err);
  });
  addHeaderCommand(app, context);
  addBenchCommand(app, context);
}

}  // namespace ostra::cli
