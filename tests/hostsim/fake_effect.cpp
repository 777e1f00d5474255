// A tiny effect module for the host simulator's tests: About through the ANSI suite, a GL
// context of its own from Global Setup to Global Setdown, the probe command, a Render that
// declares itself safe on several threads at once, and a smart render that copies its input.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "AE_EffectCBSuites.h"
#include "DrawbotSuite.h"
#include "fake_probe.h"

namespace {

using ostra::hostsim::test::FakeProbe;
using ostra::hostsim::test::ProbeAction;

constexpr const char* kClassName = "FakeEffectGLWindow";

struct OwnContext {
  HWND window = nullptr;
  HDC dc = nullptr;
  HGLRC context = nullptr;
};
OwnContext own;
std::atomic<int> callsInside{0};

// Writes `text` into out_data's message through the ANSI suite.
PF_Err writeMessage(PF_InData* in, PF_OutData* out, const char* text) {
  const void* table = nullptr;
  if (in->pica_basicP->AcquireSuite(kPFANSISuite, kPFANSISuiteVersion1, &table) != 0 ||
      table == nullptr) {
    return PF_Err_BAD_CALLBACK_PARAM;
  }
  const auto* ansi = static_cast<const PF_ANSICallbacksSuite1*>(table);
  ansi->sprintf(out->return_msg, "%s", text);
  in->pica_basicP->ReleaseSuite(kPFANSISuite, kPFANSISuiteVersion1);
  return PF_Err_NONE;
}

PF_Err about(PF_InData* in, PF_OutData* out) {
  return writeMessage(in, out, "Fake Effect v1.0\rby hostsim");
}

// Stays inside a while, noting the most calls inside at once, and writes its own out data: run
// side by side, Renders must each have their own.
PF_Err render(PF_InData* in, PF_OutData* out, FakeProbe* request) {
  if (request == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  int peak = callsInside.fetch_add(1) + 1;
  request->seenContext = wglGetCurrentContext();
  request->seenDC = wglGetCurrentDC();
  request->seenTime = in->current_time;
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(ostra::hostsim::test::kFakeRenderMs);
  while (std::chrono::steady_clock::now() < until) {
    peak = std::max(peak, callsInside.load());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  char text[32];
  std::snprintf(text, sizeof text, "rendered at %d", static_cast<int>(in->current_time));
  const PF_Err err = writeMessage(in, out, text);
  callsInside.fetch_sub(1);
  request->peakInside = peak;
  request->overlapped = peak > 1;
  return err;
}

PF_Err globalSetup(PF_OutData* out) {
  out->out_flags2 = PF_OutFlag2_SUPPORTS_THREADED_RENDERING;
  HGLRC hostContext = wglGetCurrentContext();
  HDC hostDC = wglGetCurrentDC();
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kClassName;
  RegisterClassExA(&windowClass);
  own.window = CreateWindowExA(0, kClassName, "fake", 0, 0, 0, 16, 16, nullptr, nullptr,
                               windowClass.hInstance, nullptr);
  own.dc = GetDC(own.window);
  PIXELFORMATDESCRIPTOR format{};
  format.nSize = sizeof(format);
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  SetPixelFormat(own.dc, ChoosePixelFormat(own.dc, &format), &format);
  own.context = wglCreateContext(own.dc);
  wglMakeCurrent(hostDC, hostContext);
  return own.context != nullptr ? PF_Err_NONE : PF_Err_BAD_CALLBACK_PARAM;
}

PF_Err globalSetdown() {
  wglDeleteContext(own.context);
  ReleaseDC(own.window, own.dc);
  DestroyWindow(own.window);
  UnregisterClassA(kClassName, GetModuleHandleA(nullptr));
  own = {};
  return PF_Err_NONE;
}

PF_Err probe(FakeProbe* request) {
  if (callsInside.fetch_add(1) != 0) request->overlapped = true;
  request->seenContext = wglGetCurrentContext();
  request->seenDC = wglGetCurrentDC();
  // Give a second caller the chance to come in while this one is inside.
  for (int i = 0; i < 100; ++i) std::this_thread::yield();
  const bool switched = wglMakeCurrent(own.dc, own.context) != 0;
  switch (request->action) {
    case ProbeAction::Restore:
      wglMakeCurrent(request->seenDC, request->seenContext);
      break;
    case ProbeAction::LeaveOwnCurrent:
      break;
    case ProbeAction::LeaveNoneCurrent:
      wglMakeCurrent(nullptr, nullptr);
      break;
  }
  if (callsInside.fetch_sub(1) != 1) request->overlapped = true;
  return switched ? static_cast<PF_Err>(ostra::hostsim::test::kProbeCmd)
                  : PF_Err_BAD_CALLBACK_PARAM;
}

// Pre-render asks for the input over the output's request, and covers what it gets.
PF_Err smartPreRender(PF_InData* in, PF_PreRenderExtra* extra) {
  PF_CheckoutResult input{};
  const PF_Err err =
      extra->cb->checkout_layer(in->effect_ref, 0, 0, &extra->input->output_request,
                                in->current_time, in->time_step, in->time_scale, &input);
  extra->output->result_rect = input.result_rect;
  extra->output->max_result_rect = input.max_result_rect;
  return err;
}

// Smart render copies the input into the output, at the depth the World Suite reports. It also
// asks for a checkout pre-render never requested and checks it in, which the host refuses and
// counts as stray.
PF_Err smartRender(PF_InData* in, PF_SmartRenderExtra* extra) {
  const PF_SmartRenderCallbacks& cb = *extra->cb;
  PF_EffectWorld* never = nullptr;
  cb.checkout_layer_pixels(in->effect_ref, 5, &never);
  cb.checkin_layer_pixels(in->effect_ref, 5);

  PF_EffectWorld* input = nullptr;
  PF_EffectWorld* output = nullptr;
  PF_Err err = cb.checkout_layer_pixels(in->effect_ref, 0, &input);
  if (err != PF_Err_NONE) return err;
  const void* table = nullptr;
  err = cb.checkout_output(in->effect_ref, &output);
  if (err == PF_Err_NONE) err = in->pica_basicP->AcquireSuite(kPFWorldSuite, 2, &table);
  if (err == PF_Err_NONE) {
    PF_PixelFormat format = 0;
    err = static_cast<const PF_WorldSuite2*>(table)->PF_GetPixelFormat(input, &format);
    const size_t pixelBytes = format == PF_PixelFormat_ARGB128  ? 16
                              : format == PF_PixelFormat_ARGB64 ? 8
                                                                : 4;
    for (A_long y = 0; err == PF_Err_NONE && y < output->height && y < input->height; ++y) {
      std::memcpy(
          static_cast<char*>(static_cast<void*>(output->data)) + y * output->rowbytes,
          static_cast<const char*>(static_cast<const void*>(input->data)) + y * input->rowbytes,
          pixelBytes * static_cast<size_t>(std::min(input->width, output->width)));
    }
    in->pica_basicP->ReleaseSuite(kPFWorldSuite, 2);
  }
  cb.checkin_layer_pixels(in->effect_ref, 0);
  return err;
}

}  // namespace

#if defined(_WIN32)
#define FAKE_EFFECT_EXPORT __declspec(dllexport)
#else
#define FAKE_EFFECT_EXPORT __attribute__((visibility("default")))
#endif

extern "C" FAKE_EFFECT_EXPORT PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* in_data,
                                                    PF_OutData* out_data, PF_ParamDef* /*params*/[],
                                                    PF_LayerDef* /*output*/, void* extra) {
  switch (cmd) {
    case PF_Cmd_ABOUT:
      return about(in_data, out_data);
    case PF_Cmd_GLOBAL_SETUP:
      return globalSetup(out_data);
    case PF_Cmd_RENDER:
      return render(in_data, out_data, static_cast<FakeProbe*>(extra));
    case PF_Cmd_GLOBAL_SETDOWN:
      return globalSetdown();
    case PF_Cmd_SMART_PRE_RENDER:
      return smartPreRender(in_data, static_cast<PF_PreRenderExtra*>(extra));
    case PF_Cmd_SMART_RENDER:
      return smartRender(in_data, static_cast<PF_SmartRenderExtra*>(extra));
    case ostra::hostsim::test::kProbeCmd:
      return probe(static_cast<FakeProbe*>(extra));
    default:
      return PF_Err_NONE;
  }
}
