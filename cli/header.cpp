/*
 * Renders the effect's header control once into a PNG. The host simulator loads the module and
 * sends Global Setup, then delivers a draw event for the header's area in the Effect Controls
 * panel at the requested scale. It then sends Global Setdown and writes the drawing canvas's
 * pixels.
 */
#include <exception>
#include <ostream>

#include "commands.h"
#include "exit_status.h"
#include "host_errors.h"
#include "hostsim/effect_event.h"
#include "image_files.h"
#include "png_io.h"

namespace ostra::cli {
namespace {

// The header's control area in the Effect Controls panel, as the effect declares it.
constexpr int kHeaderWidth = 200;
constexpr int kHeaderHeight = 50;
constexpr PF_ParamIndex kHeaderIndex = 1;

// Sends one command and reports a failure on err in describeError's words; returns whether the
// command returned PF_Err_NONE.
bool sendQuietCommand(hostsim::Host& host, PF_Cmd cmd, const char* label, std::ostream& err) {
  const hostsim::CallResult result = host.send(cmd);
  if (result.err != PF_Err_NONE)
    err << "quellon header: " << label << " failed: " << describeError(result.err) << '\n';
  return result.err == PF_Err_NONE;
}

}  // namespace

int runHeader(const HeaderOptions& options, std::ostream& out, std::ostream& err) {
  try {
    // This is checked first, so an unwritable output is refused before the module is loaded.
    checkWritable(options.output);
    hostsim::Host host(options.modulePath);
    if (options.panelColor) host.setPanelColor(*options.panelColor);
    // The host sets the effect up before it shows its controls, and sets it down at the end.
    if (!sendQuietCommand(host, PF_Cmd_GLOBAL_SETUP, "Global Setup", err)) return 1;

    const hostsim::EventPlace place{hostsim::EventWindow::EffectControls, kHeaderIndex,
                                    PF_Rect{0, 0, kHeaderWidth, kHeaderHeight}, PF_EA_CONTROL};
    hostsim::EffectEvent draw =
        hostsim::EffectEvent::draw(place, kHeaderWidth, kHeaderHeight, options.scale);
    const hostsim::CallResult result = hostsim::sendEvent(host, draw);
    const bool drawn = result.err == PF_Err_NONE;
    if (!drawn)
      err << "quellon header: the draw event failed: " << describeError(result.err) << '\n';
    // Global Setdown is sent even after a failed draw, so the effect is set down whichever way the
    // draw ended.
    const bool setDown = sendQuietCommand(host, PF_Cmd_GLOBAL_SETDOWN, "Global Setdown", err);
    if (!drawn || !setDown) return 1;

    // The canvas is read only once both the draw and the setdown have succeeded.
    const hostsim::DrawbotCanvas& canvas = *draw.canvas();
    const auto rgba = canvas.rgba();
    writePng(options.output, RgbaImage{canvas.pixelWidth(), canvas.pixelHeight(),
                                       std::vector<uint8_t>(rgba.begin(), rgba.end())});
    out << "wrote " << options.output << " (" << canvas.pixelWidth() << "x" << canvas.pixelHeight()
        << ")\n";
    return 0;
  } catch (...) {
    return reportFailure("header", err);
  }
}

}  // namespace ostra::cli
