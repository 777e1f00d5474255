/*
 * Builds a Host from the module path and prints its about text, returning 0; any exception goes to
 * reportFailure under "about".
 */
#include <exception>
#include <ostream>

#include "commands.h"
#include "exit_status.h"
#include "report.h"

namespace ostra::cli {

int runAbout(const std::string& modulePath, std::ostream& out, std::ostream& err) {
  try {
    hostsim::Host host(modulePath);
    out << aboutText(host) << '\n';
    return 0;
  } catch (...) {
    return reportFailure("about", err);
  }
}

}  // namespace ostra::cli
