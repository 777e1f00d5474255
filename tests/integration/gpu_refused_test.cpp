// A system that cannot give the module an OpenGL 3.3 context (a remote session, a virtual machine,
// a render node): Global Setup still succeeds, and About and the parameters' commands work, none
// of them touching OpenGL; a Render fails with a message naming the step that failed and leaves
// the host's context current and nothing of its own; once contexts can be made again, a Render
// gives the frame a clean module gives. Refusing a call takes the Linux platform's control surface.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <functional>
#include <string>
#include <vector>

#include "frame_renderer.h"
#include "hostsim/effect_event.h"
#include "hostsim/host.h"
#include "platform/control.h"
#include "tests/integration/artwork.h"

namespace {

using ostra::hostsim::CallResult;
using ostra::hostsim::Host;
using ostra::hostsim::World;
namespace platform = ostra::platform;

// One Render of `input`, its output packed.
CallResult render(Host& host, World& input, std::vector<uint8_t>& pixels) {
  World output(input.width(), input.height(), input.width() * 4 + 8);
  host.params().setInputLayer(&input.def());
  ostra::hostsim::ParamArray params = host.paramArray();
  testing::internal::CaptureStdout();  // a new context prints its report
  const CallResult result = host.send(PF_Cmd_RENDER, params.data(), &output.def());
  testing::internal::GetCapturedStdout();
  host.params().setInputLayer(nullptr);
  EXPECT_TRUE(output.paddingIntact());
  pixels = output.toPacked();
  return result;
}

struct Refusal {
  const char* cause;  // as the message names it
  std::function<void()> arm;
  int contextsKept;  // the shared context stays when only the thread's own failed
};

TEST(GpuRefusedTest, SetupAndParametersWorkAndRenderNamesTheFailedStep) {
  platform::reset();
  World input = ostra::cli::toWorld(ostra::test::artwork(4));
  std::vector<uint8_t> clean;
  {
    Host host(OSTRA_MODULE_PATH);
    ASSERT_EQ(host.send(PF_Cmd_GLOBAL_SETUP).err, PF_Err_NONE);
    ASSERT_EQ(host.send(PF_Cmd_PARAMS_SETUP).err, PF_Err_NONE);
    ASSERT_EQ(render(host, input, clean).err, PF_Err_NONE);
    ASSERT_EQ(host.send(PF_Cmd_GLOBAL_SETDOWN).err, PF_Err_NONE);
  }

  using platform::Call;
  const auto fail = [](Call call, int skip = 0) { return [=] { platform::failCall(call, skip); }; };
  const Refusal refusals[] = {
      {"WGL_ARB_create_context is missing", [] { platform::dropCreateContextExtension(true); }, 0},
      {"RegisterClassExA failed", fail(Call::RegisterClassExA), 0},
      {"CreateWindowExA failed", fail(Call::CreateWindowExA), 0},
      {"GetDC failed", fail(Call::GetDC), 0},
      {"ChoosePixelFormat found no pixel format", fail(Call::ChoosePixelFormat), 0},
      {"SetPixelFormat failed", fail(Call::SetPixelFormat), 0},
      {"wglCreateContext failed", fail(Call::wglCreateContext), 0},
      // The host makes its own context current before the call.
      {"wglMakeCurrent failed", fail(Call::wglMakeCurrent, 1), 0},
      {"wglGetExtensionsStringARB is missing", fail(Call::wglGetProcAddress), 0},
      {"wglCreateContextAttribsARB failed", fail(Call::wglCreateContextAttribsARB), 1},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.cause);
    platform::reset();
    Host host(OSTRA_MODULE_PATH);
    const platform::Counts before = platform::counts();
    const CallResult setup = host.send(PF_Cmd_GLOBAL_SETUP);
    EXPECT_EQ(setup.err, PF_Err_NONE);
    EXPECT_EQ(setup.message, "");
    EXPECT_EQ(platform::counts().contextsCreated, before.contextsCreated) << "no context yet";

    refusal.arm();
    std::vector<uint8_t> pixels;
    const CallResult refused = render(host, input, pixels);
    EXPECT_EQ(refused.err, PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(refused.message, std::string("Ostra Quellon needs OpenGL 3.3, which is not available "
                                           "here: ") +
                                   refusal.cause + ".");
    EXPECT_TRUE(refused.hostContextCurrent);
    const platform::Counts after = platform::counts();
    EXPECT_EQ(after.liveContexts, before.liveContexts + refusal.contextsKept);
    EXPECT_EQ(after.liveWindows, before.liveWindows + refusal.contextsKept);
    EXPECT_EQ(after.liveClasses, before.liveClasses + refusal.contextsKept);

    // The effect's interface needs no GPU: About and the parameters' commands make no context
    // (while the missing extension, in the first case, still refuses every one).
    EXPECT_EQ(host.send(PF_Cmd_ABOUT).err, PF_Err_NONE);
    EXPECT_EQ(host.send(PF_Cmd_PARAMS_SETUP).err, PF_Err_NONE);
    const int mapType = host.params().indexOf("Map Type");
    const ostra::hostsim::ParamValue chosen = host.params().valueAt(mapType, 0);
    ostra::hostsim::ParamValue custom = chosen;
    custom.v[0] = 2;  // Custom Layer, which shows the Map Layer's controls
    EXPECT_EQ(host.changeParam(mapType, custom).err, PF_Err_NONE);
    ostra::hostsim::ParamArray params = host.paramArray();
    EXPECT_EQ(host.send(PF_Cmd_UPDATE_PARAMS_UI, params.data()).err, PF_Err_NONE);
    ostra::hostsim::EffectEvent draw = ostra::hostsim::EffectEvent::draw({}, 200, 50);
    EXPECT_EQ(ostra::hostsim::sendEvent(host, draw, params.data()).err, PF_Err_NONE);
    EXPECT_EQ(platform::counts().contextsCreated, after.contextsCreated);
    host.params().setValue(mapType, chosen);

    // Contexts can be made again: the next Render on the same thread makes them.
    platform::reset();
    const CallResult again = render(host, input, pixels);
    EXPECT_EQ(again.err, PF_Err_NONE) << again.message;
    EXPECT_EQ(again.message, "");
    EXPECT_TRUE(again.hostContextCurrent);
    EXPECT_EQ(pixels, clean) << "the frame a clean module gives";

    EXPECT_EQ(host.send(PF_Cmd_GLOBAL_SETDOWN).err, PF_Err_NONE);
    const platform::Counts done = platform::counts();
    EXPECT_EQ(done.liveContexts, before.liveContexts);
    EXPECT_EQ(done.liveWindows, before.liveWindows);
    EXPECT_EQ(done.liveClasses, before.liveClasses);
  }
}

}  // namespace
#endif  // !defined(_WIN32)
