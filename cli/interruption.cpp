#include "interruption.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace ostra::cli {
namespace {

// Lock-free atomics are safe to touch from a handler, on whichever thread it runs.
std::atomic<int> gStopsAsked{0};  // StopRequests alive
std::atomic<int> gStopSignal{0};
std::atomic<bool> gWriting{false};
char gWritingPath[4096];

#if defined(_WIN32)
constexpr int kHandled[] = {SIGINT, SIGTERM, SIGBREAK, SIGABRT};
#else
// Each catchable signal whose default ends the process.
constexpr int kHandled[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGABRT, SIGBUS,
                            SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2,   SIGPIPE, SIGALRM,
                            SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS};
struct sigaction gPrevious[NSIG];
#endif

void removeFileBeingWritten() {
  if (!gWriting.load()) return;
#if defined(_WIN32)
  _unlink(gWritingPath);
#else
  unlink(gWritingPath);
#endif
}

// Whether the signal is a fault of the instruction that was running, which repeats itself when
// the handler returns.
bool repeats(int signal, bool sent) {
#if defined(_WIN32)
  (void)signal;
  (void)sent;
  return false;
#else
  return !sent && (signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL);
#endif
}

void handle(int signal, bool sent) {
  const bool stoppable = signal == SIGINT || signal == SIGTERM;
  int none = 0;
  if (stoppable && gStopsAsked.load() > 0 && gStopSignal.compare_exchange_strong(none, signal)) {
    return;
  }
  removeFileBeingWritten();
  // Ended as the signal would have ended it, by whatever handled it before (the default, or a
  // sanitizer's report): a fault by its own repetition, at its own address; any other raised
  // again, delivered once this handler returns.
#if defined(_WIN32)
  std::signal(signal, SIG_DFL);
#else
  sigaction(signal, &gPrevious[signal], nullptr);
#endif
  if (!repeats(signal, sent)) std::raise(signal);
}

#if defined(_WIN32)
void onSignal(int signal) { handle(signal, true); }
#else
void onSignal(int signal, siginfo_t* info, void*) {
  handle(signal, info == nullptr || info->si_code <= 0);
}
#endif

}  // namespace

SignalHandling::SignalHandling() {
  for (const int signal : kHandled) {
#if defined(_WIN32)
    std::signal(signal, onSignal);
#else
    struct sigaction action {};
    action.sa_sigaction = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_SIGINFO;
    sigaction(signal, &action, &gPrevious[signal]);
#endif
  }
}

SignalHandling::~SignalHandling() {
  for (const int signal : kHandled) {
#if defined(_WIN32)
    std::signal(signal, SIG_DFL);
#else
    sigaction(signal, &gPrevious[signal], nullptr);
#endif
  }
}

StopRequests::StopRequests() {
  gStopSignal.store(0);
  gStopsAsked.fetch_add(1);
}

StopRequests::~StopRequests() { gStopsAsked.fetch_sub(1); }

int StopRequests::asked() const { return gStopSignal.load(); }

void setFileBeingWritten(const std::string& path) {
  gWriting.store(false);
  if (path.size() >= sizeof(gWritingPath)) return;
  std::memcpy(gWritingPath, path.c_str(), path.size() + 1);
  gWriting.store(true);
}

void clearFileBeingWritten() { gWriting.store(false); }

}  // namespace ostra::cli
