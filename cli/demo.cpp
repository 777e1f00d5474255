/*
 * Renders the 512x256 built-in artwork through each look in kLooks with one FrameRenderer. It
 * writes one PNG per look and a contact sheet of all of them, then renders one look in float to
 * OpenEXR and reports how many pixels rise above 1.0. The folder is made and demo.png is checked
 * as writable before any render, and every look starts from reset parameter values.
 */
#include <algorithm>
#include <exception>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "commands.h"
#include "contact_sheet.h"
#include "exit_status.h"
#include "exr_io.h"
#include "frame_renderer.h"
#include "image_depth.h"
#include "image_files.h"
#include "param_values.h"
#include "report.h"
#include "sample_art.h"

namespace ostra::cli {
namespace {

// `sets` are NAME=VALUE assignments in the form --set takes; `mapLayer` makes the look use
// mapLayerArt as its map layer.
struct Look {
  const char* label;
  const char* file;
  std::vector<const char*> sets;
  bool mapLayer = false;
};

const Look kLooks[] = {
    {"Defaults", "defaults", {}},
    {"Golden", "golden", {"Map Type=Golden", "Bevel End=40"}},
    {"Cyber Punk", "cyber_punk", {"Map Type=Cyber Punk", "Bevel End=30", "Map Size=60"}},
    {"Rainbow", "rainbow", {"Map Type=Rainbow", "Bevel End=50", "Roughness=30"}},
    {"Extrude + Smooth",
     "extrude_smooth",
     {"Extrude=16", "Smooth=6", "Bevel End=24", "Color=210,90,40", "Extrude Center=320,160"}},
    {"Parallel lights",
     "parallel_lights",
     {"L1 Type=Parallel Light", "L2 Type=Parallel Light", "L1 Target=256,128", "L2 Target=256,128",
      "L2 Color=60,120,255", "Metallic=60"}},
    {"Custom Layer", "custom_layer", {"Map Type=Custom Layer", "Bevel End=36"}, true},
    {"Hard bevel, low gamma", "hard_bevel", {"Bevel End=12", "Gamma=0.6", "Color=#e0c060"}},
};

// The look written in float, beside the PNGs: a strong white light whose highlights go above
// 1.0, which only a float world keeps.
const Look kFloatLook = {"Highlights (float)",
                         "highlights",
                         {"L1 Color=#ffffff", "L1 Intensity=200", "Metallic=80", "Bevel End=40"}};

// A colourful map to wrap over the relief: diagonal bands over a soft gradient.
RgbaImage mapLayerArt() {
  // A pixel is in a band when (x + y) / 16 is even. At (0,0) this gives the band colour
  // (240,70,60); at (16,0), outside a band, it gives (48,180,247). Over 256x128 every channel
  // stays within 0 to 255.
  RgbaImage image;
  image.width = 256;
  image.height = 128;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const bool band = ((x + y) / 16) % 2 == 0;
      image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(band ? 240 : 40 + x / 2),
                                           static_cast<uint8_t>(band ? 70 + y : 180),
                                           static_cast<uint8_t>(band ? 60 : 255 - x / 2), 255});
    }
  }
  return image;
}

}  // namespace

int runDemo(const std::string& modulePath, const std::string& outDir, std::ostream& out,
            std::ostream& err) {
  try {
    const RgbaImage artwork = sampleArtwork(512, 256);
    std::error_code made;
    // The error_code overload turns a failure into a Refusal carrying the system's message rather
    // than a filesystem exception.
    std::filesystem::create_directories(outDir, made);
    if (made) throw Refusal("cannot make the folder " + outDir + ": " + made.message());
    // The sheet's path is checked before the module loads and any look renders, so an unwritable
    // folder is refused before the slow work starts.
    checkWritable((std::filesystem::path(outDir) / "demo.png").string());
    FrameRenderer renderer(modulePath);
    out << aboutText(renderer.host()) << "\n\n";

    std::vector<LabelledImage> tiles;
    for (const Look& look : kLooks) {
      // Parameters and the map layer persist in the renderer between looks, so both are set again
      // on every pass; nullopt clears a map layer left by an earlier look.
      renderer.params().resetValues();
      renderer.setMapLayer(look.mapLayer ? std::optional(mapLayerArt()) : std::nullopt);
      for (const char* assignment : look.sets) applyAssignment(renderer.params(), assignment);
      RgbaImage image = renderer.render(artwork);
      const std::string path = (std::filesystem::path(outDir) / look.file).string() + ".png";
      writePng(path, image);
      out << "wrote " << path << '\n';
      // The image is moved into the tile after its PNG is written, so the contact sheet reuses
      // each render without copying it.
      tiles.push_back({look.label, std::move(image)});
    }
    const std::string sheet = (std::filesystem::path(outDir) / "demo.png").string();
    writePng(sheet, contactSheet(tiles, 2));
    out << "wrote " << sheet << " (all looks on one sheet)\n";

    // Resetting again clears the values and the map layer left by the last look in the loop.
    renderer.params().resetValues();
    renderer.setMapLayer(std::nullopt);
    for (const char* assignment : kFloatLook.sets) applyAssignment(renderer.params(), assignment);
    // The float pixel format keeps values above 1.0, which the 8-bit renders above would clamp.
    const FloatImage hdr = renderer.render(toFloat(artwork), PF_PixelFormat_ARGB128);
    const std::string exr = (std::filesystem::path(outDir) / kFloatLook.file).string() + ".exr";
    writeExr(exr, hdr);
    int above = 0;
    float brightest = 0;
    // The loop steps four floats per pixel and takes the largest of red, green and blue, skipping
    // alpha; a pixel counts once if any colour channel exceeds 1.0.
    for (std::size_t p = 0; p < hdr.rgba.size(); p += 4) {
      const float top = std::max({hdr.rgba[p], hdr.rgba[p + 1], hdr.rgba[p + 2]});
      above += top > 1.0f;
      brightest = std::max(brightest, top);
    }
    out << "wrote " << exr << " (" << kFloatLook.label << ": " << above
        << " pixels above 1.0, the brightest " << brightest << ")\n";
    return 0;
  } catch (...) {
    return reportFailure("demo", err);
  }
}

}  // namespace ostra::cli
