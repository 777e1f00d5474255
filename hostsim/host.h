// A host of our own: loads an effect module, lists it from its PiPL, and sends it commands with
// in and out data, suites and an OpenGL context of the host's, the way the real host does.
//
// One Host at a time per process: the basic suite's callbacks find the Host through a
// process-wide slot, so constructing a second Host while one lives throws std::logic_error.
// Calls into the host (suites, send) may come from any thread while it lives.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "AE_Effect.h"
#include "AE_EffectCB.h"
#include "hostsim/app_suite.h"
#include "hostsim/callback_faults.h"
#include "hostsim/current_host.h"
#include "hostsim/custom_ui_suite.h"
#include "hostsim/drawbot_host.h"
#include "hostsim/effect_listing.h"
#include "hostsim/effect_streams.h"
#include "hostsim/handle_suite.h"
#include "hostsim/host_gl_context.h"
#include "hostsim/module.h"
#include "hostsim/param_store.h"
#include "hostsim/param_utils_suite.h"
#include "hostsim/pixel_data.h"
#include "hostsim/smart_render.h"
#include "hostsim/suite_registry.h"
#include "platform/win32.h"

namespace ostra::hostsim {

// Which context is current on the calling thread when a command is sent.
enum class HostContext { Own, None };

struct CallResult {
  PF_Err err = PF_Err_NONE;
  // The module left current what the host had made current before the call: its own context
  // and device context (HostContext::Own) or none at all (HostContext::None).
  bool hostContextCurrent = false;
  // What the effect asked the host to show the user (return_msg, with
  // PF_OutFlag_DISPLAY_ERROR_MESSAGE); empty when it asked nothing.
  std::string message;
  // Whether the command reached the effect: the host sends some only to effects that ask.
  bool served = true;
};

class Host {
 public:
  // Throws ModuleError (no module, no PiPL, no such export), PiplError (malformed PiPL) or
  // std::runtime_error (the host's GL context could not be made).
  explicit Host(const std::string& modulePath);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  const EffectListing& listing() const { return listing_; }
  // The export the PiPL's "8664" property names.
  PF_FilterProc entry() const { return entry_; }

  // effect_ref is this Host's address, opaque to the module.
  PF_ProgPtr effectRef() { return reinterpret_cast<PF_ProgPtr>(this); }
  PF_InData& inData() { return inData_; }
  PF_OutData& outData() { return outData_; }

  // Calls are served one at a time, except while rendersConcurrently(): then Renders run side by
  // side with each other and with the interface's commands (those still one at a time), as the
  // host sends them; Global Setup, Global Setdown and Params Setup always run alone. A host
  // context is made current (or none is) on the calling thread for the call, and none is current
  // afterwards, so the next call may come from another thread. A Render gets a copy of in_data.
  CallResult send(PF_Cmd cmd, PF_ParamDef** params = nullptr, PF_LayerDef* output = nullptr,
                  void* extra = nullptr);
  // A Render with in data of its own (its time, its downsample), as a host rendering several
  // frames at once gives each of them; run side by side, each also gets out data of its own,
  // and outData() is left to the interface's commands.
  CallResult sendRender(const PF_InData& in, PF_ParamDef** params, PF_LayerDef* output,
                        void* extra = nullptr);
  void setHostContext(HostContext mode);
  // The host's context every call served one at a time meets. Renders running side by side each
  // meet one of their own: hostGLContexts() lists every one made.
  HGLRC hostGLContext() const { return glContexts_.first().context; }
  HDC hostDC() const { return glContexts_.first().dc; }
  std::vector<HGLRC> hostGLContexts() const { return glContexts_.all(); }

  // The host's multi-frame rendering preference. On, Renders run side by side on the threads that
  // send them, for an effect that declares PF_OutFlag2_SUPPORTS_THREADED_RENDERING both in its
  // PiPL and in out_flags2 at Global Setup, as the host requires; otherwise they are served one
  // at a time like every other command.
  void setMultiFrameRendering(bool on);
  bool rendersConcurrently() const;

  void registerSuite(const std::string& name, int version, const void* table);
  void refuseSuite(const std::string& name, bool refused = true);
  int outstandingSuites() const;
  std::vector<std::string> acquireLog() const;
  SuiteRegistry& suiteRegistry() { return registry_; }

  // The instance's parameters: what Params Setup declared and the values checkout hands out.
  ParamStore& params() { return params_; }
  const ParamStore& params() const { return params_; }
  // A user's change of one parameter: the new static value, then, for a supervised parameter
  // (PF_ParamFlag_SUPERVISE), PF_Cmd_USER_CHANGED_PARAM with the current records, as the host
  // sends it. Returns that command's result (a default one when none was sent).
  CallResult changeParam(int index, const ParamValue& value);
  // Whether the effect asks for PF_Cmd_UPDATE_PARAMS_UI (PF_OutFlag_SEND_UPDATE_PARAMS_UI in its
  // PiPL's global flags, and in Global Setup's out_flags once that ran): send() gives that
  // command only to such an effect, and answers it for the others without calling them.
  bool sendsParamsUIUpdates() const;
  // A change the host makes without a user's change (an undo or a redo, a pasted effect, a
  // preset applied): the new static value and no User Changed Param; then Update Params UI with
  // the current records, for an effect that asks for it.
  CallResult changeParamByHost(int index, const ParamValue& value);
  // Moves in_data's current time to `seconds`, as the user moving the time indicator does; a
  // keyframed or expression-driven value may change with it, so Update Params UI follows.
  CallResult moveCurrentTime(double seconds);
  // The records of every parameter at in_data's current time and downsampling, for a command's
  // `params`.
  ParamArray paramArray() const;
  // in_data's current time, in seconds.
  double currentSeconds() const;
  // Renders at 1/`denominator` of full resolution in both directions, as a preview does.
  void setDownsample(A_u_long denominator);
  // Each axis at its own factor. The layers handed to the effect are the caller's to deliver at
  // that size; point values are handed out scaled by it (see ParamStore).
  void setDownsample(const PF_RationalScale& x, const PF_RationalScale& y);

  // The callbacks that can refuse the effect, counted; any one can be made to refuse.
  CallbackFaults& callbackFaults() { return callbackFaults_; }

  // inter.abort: PF_Interrupt_CANCEL once the user has moved on (the host cancels the frame),
  // else 0. raiseAbortAfter(n): the poll after n more answers 0 cancels, and so does every poll
  // after it until clearAbort(); abortPolls() counts the polls.
  PF_Err pollAbort();
  void raiseAbortAfter(int polls);
  void clearAbort();
  int abortPolls() const { return abortPolls_; }

  // "PF Handle Suite" v2 allocations: handles not yet disposed of, and a null from the next
  // host_new_handle. Refuse the suite itself with refuseSuite(kPFHandleSuite).
  int liveHandles() const { return handles_.live(); }
  void failNextHandleAllocation() { handles_.failNextAllocation(); }
  HandleHeap& handleHeap() { return handles_; }

  // utils->get_pixel_data8: after `succeeding` more good calls, the next one returns `err`.
  void failPixelData(PF_Err err, int succeeding = 0) { pixelData_.failAfter(succeeding, err); }
  int pixelDataCalls() const { return pixelData_.calls(); }
  PixelDataService& pixelData() { return pixelData_; }

  // The effect's interface in the host's panels: stream flags (visibility), redraw requests,
  // the panel colour, the contexts of events being sent (see effect_event.h) and Drawbot.
  EffectStreams& effectStreams() { return streams_; }
  bool streamHidden(PF_ParamIndex index) const { return streams_.hidden(index); }
  void setStreamHidden(PF_ParamIndex index, bool hidden) { streams_.setHidden(index, hidden); }
  ParamUIUpdates& paramUIUpdates() { return paramUI_; }
  AppLook& appLook() { return appLook_; }
  void setPanelColor(const PF_App_Color& color) { appLook_.setPanelColor(color); }
  EventContexts& eventContexts() { return eventContexts_; }
  DrawbotHost& drawbot() { return drawbot_; }

  // The smart render protocol (see smart_render.h): run() renders a frame through it.
  SmartRender& smartRender() { return smartRender_; }

 private:
  // Declared in the order they are needed: the claim first and released last; the suites
  // outlive the module, whose unloading may still release one.
  detail::CurrentHostClaim claim_;
  HandleHeap handles_;
  CallbackFaults callbackFaults_;
  PixelDataService pixelData_;
  ParamStore params_;
  EffectStreams streams_;
  ParamUIUpdates paramUI_;
  AppLook appLook_;
  EventContexts eventContexts_;
  DrawbotHost drawbot_;
  SmartRender smartRender_{*this};
  SuiteRegistry registry_;
  PF_UtilCallbacks utils_{};
  SPBasicSuite basic_{};
  Module module_;
  EffectListing listing_;
  PF_FilterProc entry_ = nullptr;
  PF_InData inData_{};
  PF_OutData outData_{};
  HostGLContexts glContexts_;
  // Held alone by every call, or shared by the calls that run side by side; the interface's
  // commands take turns on the other lock first.
  std::shared_mutex commandMutex_;
  std::mutex interfaceMutex_;
  HostContext mode_ = HostContext::Own;
  std::atomic<bool> multiFrameRendering_{false};
  std::atomic<bool> setupDeclaredThreads_{false};  // out_flags2 of the last Global Setup
  std::atomic<bool> setupRan_{false};
  std::atomic<int> abortPolls_{0};
  std::atomic<int> abortAt_{-1};                 // the poll count from which polls cancel; -1: none
  std::atomic<bool> setupAskedParamsUI_{false};  // out_flags of the last Global Setup

  // Runs `call(sideBySide)` holding the command lock as `cmd` needs it.
  template <typename Call>
  CallResult serve(PF_Cmd cmd, Call&& call);
  CallResult call(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef** params,
                  PF_LayerDef* output, void* extra);
};

}  // namespace ostra::hostsim
