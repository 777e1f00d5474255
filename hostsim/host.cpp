/*
 * Drives an effect module through its entry point as a host does. The constructor loads the
 * module, reads its PiPL listing, fills the util and basic suite tables and seeds in_data. send
 * passes Render to sendRender and every other command through serve, which chooses how to hold
 * commandMutex_. It then calls call, which sets the host's GL context, runs the entry point and
 * records the error, the message and whether the context was left as set. Global Setup's out flags
 * feed rendersConcurrently and sendsParamsUIUpdates, which later commands consult. Parameter, time
 * and downsample changes update in_data or the store, then send the matching command.
 */
#include "hostsim/host.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "hostsim/ansi_suite.h"
#include "hostsim/basic_suite.h"
#include "hostsim/default_suites.h"
#include "hostsim/interact_callbacks.h"
#include "hostsim/unserved.h"

namespace ostra::hostsim {
namespace {

EffectListing readListing(const Module& module) {
  // Runs in the initializer list, so a malformed PiPL throws before the constructor body registers
  // any suites.
  return listingFromPipl(decodePipl(module.piplBytes()));
}

// Whatever happens in the call, the context is let go on this thread afterwards.
struct ReleaseCurrentOnExit {
  ~ReleaseCurrentOnExit() { wglMakeCurrent(nullptr, nullptr); }
};

}  // namespace

// Members are built in their declared order, not this list's, with claim_ first. effectRef only
// casts this, so it can be handed to members before the body runs.
Host::Host(const std::string& modulePath)
    : claim_(*this),
      streams_(effectRef()),
      paramUI_(effectRef()),
      module_(modulePath),
      listing_(readListing(module_)),
      entry_(module_.entryPoint(listing_.entryPoint)) {
  registerDefaultSuites(registry_);
  PF_UtilCallbacks utils{};
  utils.ansi = ansiCallbacks();
  utils.get_pixel_data8 = getPixelData8;
  utils.get_pixel_data16 = getPixelData16;
  // The ANSI table's last member and the table's own are data the host leaves zero.
  utils_ =
      withTraps(utils, {{offsetof(PF_UtilCallbacks, ansi) + offsetof(PF_ANSICallbacks, ansi_procs),
                         offsetof(PF_UtilCallbacks, ansi) + sizeof(PF_ANSICallbacks)},
                        {offsetof(PF_UtilCallbacks, reserved), sizeof(PF_UtilCallbacks)}});
  basic_ = basicSuite();

  inData_.inter = interactCallbacks();
  // addParam in the interact callbacks refreshes num_params as Params Setup adds each parameter.
  inData_.num_params = params_.size();
  inData_.utils = &utils_;
  inData_.effect_ref = effectRef();
  inData_.pica_basicP = &basic_;
  inData_.version = {PF_AE_PLUG_IN_VERSION, PF_AE_PLUG_IN_SUBVERS};
  inData_.current_time = 0;
  inData_.time_step = 1;
  inData_.local_time_step = 1;
  // With a step of 1 and a scale of 30, one step is 1/30 s, so a current_time of 45 reads as 1.5 s
  // in currentSeconds.
  inData_.time_scale = 30;
  inData_.width = 0;
  inData_.height = 0;
  inData_.downsample_x = {1, 1};
  inData_.downsample_y = {1, 1};
  inData_.pixel_aspect_ratio = {1, 1};
}

Host::~Host() = default;

CallResult Host::send(PF_Cmd cmd, PF_ParamDef** params, PF_LayerDef* output, void* extra) {
  if (cmd == PF_Cmd_RENDER) return sendRender(inData_, params, output, extra);
  // Answered without taking a lock or touching a context. hostContextCurrent is set by hand so the
  // result still reads as a clean call.
  if (cmd == PF_Cmd_UPDATE_PARAMS_UI && !sendsParamsUIUpdates()) {
    CallResult unsent;
    unsent.hostContextCurrent = true;
    unsent.served = false;
    return unsent;
  }
  // The interface's commands come one at a time, as from the host's main thread.
  std::unique_lock oneAtATime(interfaceMutex_);
  return serve(cmd, [&](bool) {
    const CallResult result = call(cmd, &inData_, &outData_, params, output, extra);
    if (cmd == PF_Cmd_GLOBAL_SETUP) {
      // Threads count only after a successful setup. The params-UI flag is kept either way, but
      // setupRan_ stays false on an error, so sendsParamsUIUpdates falls back to the PiPL flag
      // alone.
      setupDeclaredThreads_ = result.err == PF_Err_NONE &&
                              (outData_.out_flags2 & PF_OutFlag2_SUPPORTS_THREADED_RENDERING) != 0;
      setupAskedParamsUI_ = (outData_.out_flags & PF_OutFlag_SEND_UPDATE_PARAMS_UI) != 0;
      setupRan_ = result.err == PF_Err_NONE;
    }
    return result;
  });
}

CallResult Host::sendRender(const PF_InData& in, PF_ParamDef** params, PF_LayerDef* output,
                            void* extra) {
  return serve(PF_Cmd_RENDER, [&](bool sideBySide) {
    // The caller's in data is never handed to the effect. Side by side, ownOut is dropped after
    // the call and only the returned result carries the message.
    PF_InData ownIn = in;
    // Side by side, each Render writes out data of its own.
    PF_OutData ownOut{};
    return call(PF_Cmd_RENDER, &ownIn, sideBySide ? &ownOut : &outData_, params, output, extra);
  });
}

template <typename Call>
CallResult Host::serve(PF_Cmd cmd, Call&& call) {
  // The effect's life cycle and its parameters' declaration never meet another command.
  const bool alone =
      cmd == PF_Cmd_GLOBAL_SETUP || cmd == PF_Cmd_GLOBAL_SETDOWN || cmd == PF_Cmd_PARAMS_SETUP;
  // Whether Renders run side by side changes only under the lock held alone, so it is read again
  // once a lock is had.
  for (;;) {
    // If rendersConcurrently turned false before the shared lock was had, the lock is dropped and
    // the loop retries with the lock held alone.
    if (!alone && rendersConcurrently()) {
      std::shared_lock lock(commandMutex_);
      if (rendersConcurrently()) return call(true);
      continue;
    }
    std::unique_lock lock(commandMutex_);
    // If concurrency turned on while this waited, the loop goes round to take the shared lock
    // instead.
    if (alone || !rendersConcurrently()) return call(false);
  }
}

CallResult Host::call(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef** params,
                      PF_LayerDef* output, void* extra) {
  // mode_ is read while serve holds commandMutex_, and setHostContext takes that lock alone, so
  // the mode cannot change mid-call.
  const bool own = mode_ == HostContext::Own;
  std::optional<HostGLContexts::Lease> lease;
  // Served one at a time, the first context is always free and so is the one taken. Side by side,
  // each call takes a free context or a new one is made.
  if (own) lease.emplace(glContexts_);
  ReleaseCurrentOnExit releaseOnExit;
  // Releasing with nothing current fails under Wine's WGL, so only a current context is let go.
  const bool set = own ? wglMakeCurrent(lease->dc(), lease->context())
                       : wglGetCurrentContext() == nullptr || wglMakeCurrent(nullptr, nullptr);
  if (!set) throw std::runtime_error("host could not set its GL context before the call");

  // A frame's message is the frame's own: what an earlier command asked to show is not shown again.
  const bool frame =
      cmd == PF_Cmd_RENDER || cmd == PF_Cmd_SMART_PRE_RENDER || cmd == PF_Cmd_SMART_RENDER;
  if (frame && out != nullptr) {
    out->return_msg[0] = '\0';
    out->out_flags &= ~PF_OutFlag_DISPLAY_ERROR_MESSAGE;
  }
  // Points reach the command at its own downsampling, whichever thread checks them out.
  const CallScaleScope scale(in != nullptr ? pointScaleOf(in->downsample_x, in->downsample_y)
                                           : PointScale{});
  CallResult result;
  result.err = entry_(cmd, in, out, params, output, extra);
  if (out != nullptr && (out->out_flags & PF_OutFlag_DISPLAY_ERROR_MESSAGE) != 0) {
    // strnlen bounds the copy, so a message with no terminator is read only to the end of the
    // array.
    result.message.assign(out->return_msg, strnlen(out->return_msg, sizeof out->return_msg));
  }
  const HGLRC expectedContext = own ? lease->context() : nullptr;
  const HDC expectedDC = own ? lease->dc() : nullptr;
  // In None mode both expectations are null, so the check asks that the module left nothing
  // current.
  result.hostContextCurrent =
      wglGetCurrentContext() == expectedContext && wglGetCurrentDC() == expectedDC;
  return result;
}

void Host::setMultiFrameRendering(bool on) {
  std::unique_lock lock(commandMutex_);
  multiFrameRendering_ = on;
}

bool Host::rendersConcurrently() const {
  // For example, with multi-frame rendering on and the PiPL flag set, Renders still run one at a
  // time if Global Setup left the flag out of out_flags2.
  return multiFrameRendering_ && setupDeclaredThreads_ &&
         (listing_.flags2 & PF_OutFlag2_SUPPORTS_THREADED_RENDERING) != 0;
}

CallResult Host::changeParam(int index, const ParamValue& value) {
  params_.setValue(index, value);
  if ((params_.declared(index).flags & PF_ParamFlag_SUPERVISE) == 0) {
    // Only the value is stored and no command is sent. The default result is returned marked as if
    // the context had been kept.
    CallResult none;
    none.hostContextCurrent = true;
    return none;
  }
  ParamArray records = paramArray();
  PF_UserChangedParamExtra changed{static_cast<PF_ParamIndex>(index)};
  return send(PF_Cmd_USER_CHANGED_PARAM, records.data(), nullptr, &changed);
}

PF_Err Host::pollAbort() {
  // The post-increment numbers polls from 0. After raiseAbortAfter(2) with 5 polls so far,
  // abortAt_ is 7: polls 5 and 6 answer 0, and poll 7 and every later one cancel.
  const int poll = abortPolls_++;
  const int at = abortAt_;
  return at >= 0 && poll >= at ? PF_Interrupt_CANCEL : PF_Err_NONE;
}

// A negative count is clamped to 0, so the very next poll cancels.
void Host::raiseAbortAfter(int polls) { abortAt_ = abortPolls_ + std::max(polls, 0); }

void Host::clearAbort() { abortAt_ = -1; }

bool Host::sendsParamsUIUpdates() const {
  const bool registered = (listing_.globalFlags & PF_OutFlag_SEND_UPDATE_PARAMS_UI) != 0;
  return registered && (!setupRan_ || setupAskedParamsUI_);
}

CallResult Host::changeParamByHost(int index, const ParamValue& value) {
  params_.setValue(index, value);
  ParamArray records = paramArray();
  // send itself checks sendsParamsUIUpdates, so an effect that did not ask gets an unserved result
  // here.
  return send(PF_Cmd_UPDATE_PARAMS_UI, records.data());
}

CallResult Host::moveCurrentTime(double seconds) {
  // A zero scale is replaced so the rounding has a unit. At 1000, 1.5 s becomes current_time 1500.
  if (inData_.time_scale == 0) inData_.time_scale = 1000;
  inData_.current_time = static_cast<A_long>(std::lround(seconds * inData_.time_scale));
  ParamArray records = paramArray();
  return send(PF_Cmd_UPDATE_PARAMS_UI, records.data());
}

ParamArray Host::paramArray() const {
  return params_.arrayAt(currentSeconds(),
                         pointScaleOf(inData_.downsample_x, inData_.downsample_y));
}

double Host::currentSeconds() const {
  // Guards the division for a zero scale, which moveCurrentTime replaces but inData() lets a
  // caller set.
  return inData_.time_scale == 0 ? 0.0
                                 : static_cast<double>(inData_.current_time) / inData_.time_scale;
}

void Host::setDownsample(A_u_long denominator) {
  // A denominator of 2 gives {1, 2} on both axes, which is half resolution.
  setDownsample({1, denominator}, {1, denominator});
}

void Host::setDownsample(const PF_RationalScale& x, const PF_RationalScale& y) {
  inData_.downsample_x = x;
  inData_.downsample_y = y;
}

void Host::setHostContext(HostContext mode) {
  // Taken alone, so no call in flight sees the mode change.
  std::unique_lock lock(commandMutex_);
  mode_ = mode;
}

void Host::registerSuite(const std::string& name, int version, const void* table) {
  registry_.registerSuite(name, version, table);
}

void Host::refuseSuite(const std::string& name, bool refused) {
  registry_.refuseSuite(name, refused);
}

int Host::outstandingSuites() const { return registry_.outstanding(); }

std::vector<std::string> Host::acquireLog() const { return registry_.log(); }

}  // namespace ostra::hostsim
