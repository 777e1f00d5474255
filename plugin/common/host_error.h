// Failures inside the plug-in travel as thrown values; the entry point turns them into what the
// host gets: an integer code (a host callback's own, or ours), or a fault with a message the host
// shows the user.
#pragma once

#include <string>
#include <utility>

#include "AE_Effect.h"

namespace Kestrix::Bevel {

[[noreturn]] inline void throwHostError(PF_Err code) { throw static_cast<int>(code); }

// A failure the user has to read about to act on it (no GPU to render with, a frame too large for
// it): the host gets `code` and shows `message`.
struct HostFault {
  PF_Err code;
  std::string message;
};

[[noreturn]] inline void throwHostFault(PF_Err code, std::string message) {
  throw HostFault{code, std::move(message)};
}

// Codes the host must get back as they are: its own cancel (the user moved on) and its own or our
// out-of-memory, on which it frees memory and tries again. Every other integer code becomes
// PF_Err_BAD_CALLBACK_PARAM.
constexpr PF_Err hostCodeFor(int code) {
  return code == PF_Interrupt_CANCEL || code == PF_Err_OUT_OF_MEMORY ? code
                                                                     : PF_Err_BAD_CALLBACK_PARAM;
}

}  // namespace Kestrix::Bevel
