// One instance of the effect in the host simulator: loaded, set up, its parameters declared.
#pragma once

#include <string>

#include "hostsim/host.h"

namespace ostra::cli {

class EffectSession {
 public:
  // Loads the module and sends Global Setup (unless `gpu` is false: only a Render needs it) and
  // Params Setup; throws std::runtime_error naming the command that failed.
  explicit EffectSession(const std::string& modulePath, bool gpu = true);
  // Sends Global Setdown if Global Setup was sent.
  ~EffectSession();
  EffectSession(const EffectSession&) = delete;
  EffectSession& operator=(const EffectSession&) = delete;

  hostsim::Host& host() { return host_; }

 private:
  hostsim::Host host_;
  bool setUp_ = false;
};

// Throws std::runtime_error naming `what` when a command (or a protocol of several) returned an
// error (with what the effect asked the host to show, when it did) or left the host's context
// changed.
void throwIfFailed(const char* what, PF_Err err, bool hostContextCurrent,
                   const std::string& message = {});

// Sends `cmd` and throws as throwIfFailed does.
void sendOrThrow(hostsim::Host& host, PF_Cmd cmd, const char* what, PF_ParamDef** params = nullptr,
                 PF_LayerDef* output = nullptr, void* extra = nullptr);

}  // namespace ostra::cli
