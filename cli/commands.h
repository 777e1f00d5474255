// The quellon commands. Each returns the process exit code and writes its failure to `err`.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "AE_EffectSuites.h"
#include "DrawbotSuite.h"

namespace ostra::cli {

int runAbout(const std::string& modulePath, std::ostream& out, std::ostream& err);
int runInfo(const std::string& modulePath, std::ostream& out, std::ostream& err);
struct ParamsOptions {
  bool json = false;              // the listing as JSON
  bool values = false;            // only the values, as the JSON object --params reads
  std::vector<std::string> sets;  // NAME=VALUE
  std::string paramsFile;         // a JSON object of NAME: VALUE, before the sets
};
// Declares the parameters, applies the values asked for as a user's changes and lists them.
int runParams(const std::string& modulePath, const ParamsOptions& options, std::ostream& out,
              std::ostream& err);
struct RenderOptions {
  std::string input;   // an image file, or with `frames` a pattern like in_####.png
  std::string output;  // PNG, TIFF or OpenEXR, or with `frames` a pattern like out_####.png
  std::vector<std::string> sets;  // NAME=VALUE
  std::vector<std::string> keys;  // NAME=T0:V0,T1:V1,...
  std::string paramsFile;
  std::string mapLayer;  // an image file, or with `frames` a pattern
  int downsample = 1;
  std::optional<double> time;       // seconds; 0 when not given
  std::string frames;               // A..B
  std::optional<double> fps;        // 30 when not given
  bool progress = false;            // draw a progress bar (standard error is a terminal)
  std::optional<int> depth;         // bits a channel: 8, 16 or 32 (float); the output's by default
  std::string alphaFrom = "alpha";  // the layer's shape: alpha, luminance, red, green or blue
  std::string region;               // X,Y,W,H: the output rectangle asked for; all when empty
  double gpuMemory = 0;             // MiB of GPU memory a render thread may hold; 0: the module's
};
int runRender(const std::string& modulePath, const RenderOptions& options, std::ostream& out,
              std::ostream& err);
// Compares two images (any format the build reads, at 8 bits a channel) as the golden renders are
// judged; exit code 0 within the tolerance.
int runCompare(const std::string& first, const std::string& second, std::ostream& out,
               std::ostream& err);
// Writes the built-in artwork.
int runSample(const std::string& output, int width, int height, std::ostream& out,
              std::ostream& err);
// Renders the built-in artwork through a set of looks into `outDir`: one PNG per look and
// demo.png, all of them on one labelled sheet.
int runDemo(const std::string& modulePath, const std::string& outDir, std::ostream& out,
            std::ostream& err);

struct HeaderOptions {
  std::string modulePath;
  std::string output;
  int scale = 1;
  std::optional<PF_App_Color> panelColor;  // the host's own when not given
};
// Draws the Effect Controls header through the module and writes it as a PNG image.
int runHeader(const HeaderOptions& options, std::ostream& out, std::ostream& err);

// OstraQuellon.so (OstraQuellon.aex on Windows) beside the running executable.
std::string defaultModulePath();

}  // namespace ostra::cli
