/*
 * Opens the module in an effect session and gathers the asked-for values into a Preset: the
 * --params file first, then each --set. It sends Update Params UI, then reports each static value
 * to the host as a user change. It writes every warning to `err` and prints the parameters in one
 * of three forms. Any exception, a Refusal included, becomes the exit status that reportFailure
 * gives.
 */
#include <ostream>
#include <stdexcept>

#include "commands.h"
#include "effect_session.h"
#include "exit_status.h"
#include "host_errors.h"
#include "param_listing.h"
#include "preset.h"
#include "setting_warnings.h"

namespace ostra::cli {

int runParams(const std::string& modulePath, const ParamsOptions& options, std::ostream& out,
              std::ostream& err) {
  try {
    EffectSession session(modulePath, false);
    hostsim::Host& host = session.host();
    Preset preset(host.params());
    if (!options.paramsFile.empty()) preset.readFile(options.paramsFile);
    for (const std::string& set : options.sets) preset.set(set);

    // The host asks for the controls' state before it shows them, then reports each change.
    sendOrThrow(host, PF_Cmd_UPDATE_PARAMS_UI, "Update Params UI", host.paramArray().data());
    // Changes go one at a time in ascending index order, and the first one the module refuses
    // stops the command, naming the parameter.
    for (const int index : preset.staticIndices()) {
      const hostsim::CallResult changed = host.changeParam(index, *preset.value(index));
      if (changed.err != PF_Err_NONE) {
        throw std::runtime_error(std::string("User Changed Param for ") +
                                 host.params().declared(index).name +
                                 " failed: " + describeError(changed.err));
      }
    }
    std::vector<std::string> warnings = preset.warnings();
    // These run after every change is sent, so they see the host as the changes left it, at time
    // 0.
    for (const std::string& line : settingWarnings(host, preset, 0)) warnings.push_back(line);
    for (const std::string& line : warnings) err << "quellon params: warning: " << line << '\n';
    // When both --values and --json are asked for, --values wins.
    if (options.values) {
      printValues(host.params(), preset, out);
    } else if (options.json) {
      printParamsJson(host, preset, out);
    } else {
      printParams(host, preset, out);
    }
    return 0;
  } catch (...) {
    return reportFailure("params", err);
  }
}

}  // namespace ostra::cli
