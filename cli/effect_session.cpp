/*
 * Sends the module's setup commands and turns failed calls into exceptions. sendOrThrow passes a
 * command through the host, and throwIfFailed rejects both an error code and a call that left the
 * host's OpenGL context changed. EffectSession pairs Global Setup, sent only for gpu sessions,
 * with a Global Setdown in its destructor.
 */
#include "effect_session.h"

#include <stdexcept>

#include "host_errors.h"

namespace ostra::cli {

void throwIfFailed(const char* what, PF_Err err, bool hostContextCurrent,
                   const std::string& message) {
  if (err != PF_Err_NONE) {
    throw std::runtime_error(std::string(what) + " failed: the module returned " +
                             describeError(err) + (message.empty() ? "" : "; it says: " + message));
  }
  // A call that returned no error still fails when the host's context is no longer current
  // afterwards.
  if (!hostContextCurrent) {
    throw std::runtime_error(std::string(what) + " left the host's OpenGL context changed");
  }
}

void sendOrThrow(hostsim::Host& host, PF_Cmd cmd, const char* what, PF_ParamDef** params,
                 PF_LayerDef* output, void* extra) {
  const hostsim::CallResult result = host.send(cmd, params, output, extra);
  throwIfFailed(what, result.err, result.hostContextCurrent, result.message);
}

EffectSession::EffectSession(const std::string& modulePath, bool gpu) : host_(modulePath) {
  if (gpu) {
    sendOrThrow(host_, PF_Cmd_GLOBAL_SETUP, "Global Setup");
    setUp_ = true;
  }
  try {
    // If Params Setup throws, the destructor never runs because construction did not finish, so
    // the setdown is sent here instead; setUp_ is false for a non-gpu session, which skips it.
    sendOrThrow(host_, PF_Cmd_PARAMS_SETUP, "Params Setup");
  } catch (...) {
    if (setUp_) host_.send(PF_Cmd_GLOBAL_SETDOWN);
    throw;
  }
}

EffectSession::~EffectSession() {
  if (!setUp_) return;
  // The destructor must not let the setdown's exception escape.
  try {
    host_.send(PF_Cmd_GLOBAL_SETDOWN);
  } catch (...) {
    // The process is about to report its own result; a failed setdown must not end it.
  }
}

}  // namespace ostra::cli
