/*
 * Turns the exception being handled into one line on the error stream and an exit status: 2 for a
 * Refusal, 1 for anything else.
 */
#include "exit_status.h"

#include <exception>
#include <new>
#include <ostream>

namespace ostra::cli {

int reportFailure(std::string_view command, std::ostream& err) {
  err << "quellon " << command << ": ";
  try {
    // Rethrows the exception in flight so the handlers below sort it; Refusal must stay ahead of
    // std::exception, from which it derives.
    throw;
  } catch (const Refusal& refused) {
    err << refused.what() << '\n';
    return kExitRefused;
  } catch (const std::bad_alloc&) {
    err << "out of memory\n";
  } catch (const std::exception& failure) {
    err << failure.what() << '\n';
  } catch (...) {
    err << "an unknown error\n";
  }
  return kExitFailed;
}

}  // namespace ostra::cli
