// What a signal does to quellon. Every catchable signal that would end the process first removes
// the temporary file being written, so that no ".part" file is left behind; while a sequence
// renders, SIGINT and SIGTERM instead ask it to stop once the frame in progress is written (a
// second one ends it at once).
//
// A signal handler can reach nothing but process-wide state, so this is the one place that keeps
// some: whether a stop was asked, and the name of the file being written.
#pragma once

#include <string>

namespace ostra::cli {

// The exit status of a sequence stopped by SIGINT or SIGTERM, as a shell reports a program ended
// by Ctrl-C.
constexpr int kExitStopped = 130;

// Installs the handlers for its lifetime; one at a time.
class SignalHandling {
 public:
  SignalHandling();
  ~SignalHandling();
  SignalHandling(const SignalHandling&) = delete;
  SignalHandling& operator=(const SignalHandling&) = delete;
};

// While one lives, SIGINT and SIGTERM ask the work to stop instead of ending the process.
class StopRequests {
 public:
  StopRequests();
  ~StopRequests();
  StopRequests(const StopRequests&) = delete;
  StopRequests& operator=(const StopRequests&) = delete;

  // The signal that asked to stop, or 0.
  int asked() const;
};

// The temporary file being written, removed by a signal that ends the process; cleared (empty)
// once it is renamed into place or removed. Names longer than the handler's buffer are kept
// nowhere.
void setFileBeingWritten(const std::string& path);
void clearFileBeingWritten();

}  // namespace ostra::cli
