// Render threads the host ends, and a Global Setdown on yet another thread. Windows lets only the
// thread that made a window destroy it, and takes a thread's windows when it ends; the module's
// hidden windows are therefore all its own window thread's. A thread that rendered and ended
// leaves its context to the next Global Setdown, which releases it from whichever thread it runs
// on, with every window; a new thread renders the same frame. Run on both builds: Windows (Wine)
// enforces window ownership itself, the Linux platform models it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "frame_renderer.h"
#include "hostsim/host.h"
#include "platform/win32.h"
#include "tests/integration/artwork.h"
#include "tests/support/module_windows.h"
#if !defined(_WIN32)
#include "platform/control.h"
#include "tests/support/gl_tracker.h"
#endif

namespace {

using ostra::hostsim::CallResult;
using ostra::hostsim::Host;
using ostra::hostsim::World;
using ostra::test::moduleWindows;
using ostra::test::ownerThreads;

struct ThreadRender {
  CallResult result;
  std::vector<uint8_t> pixels;
  DWORD thread = 0;
};

class RenderThreadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if !defined(_WIN32)
    ostra::platform::reset();
    baseline_ = ostra::platform::counts();
#endif
    host_ = std::make_unique<Host>(OSTRA_MODULE_PATH);
    ASSERT_EQ(host_->send(PF_Cmd_GLOBAL_SETUP).err, PF_Err_NONE);
    ASSERT_EQ(host_->send(PF_Cmd_PARAMS_SETUP).err, PF_Err_NONE);
  }
  void TearDown() override {
    host_.reset();
#if !defined(_WIN32)
    const ostra::platform::Counts after = ostra::platform::counts();
    EXPECT_EQ(after.liveContexts, baseline_.liveContexts);
    EXPECT_EQ(after.liveWindows, baseline_.liveWindows);
    EXPECT_EQ(after.liveClasses, baseline_.liveClasses);
#endif
  }

  // One Render on a thread of its own, which ends when the Render returns.
  ThreadRender renderOnANewThread() {
    ThreadRender render;
    std::thread([&] {
      render.thread = GetCurrentThreadId();
      World output(input_.width(), input_.height(), input_.width() * 4 + 8);
      host_->params().setInputLayer(&input_.def());
      ostra::hostsim::ParamArray params = host_->paramArray();
      testing::internal::CaptureStdout();  // the thread's new context prints its report
      render.result = host_->send(PF_Cmd_RENDER, params.data(), &output.def());
      testing::internal::GetCapturedStdout();
      host_->params().setInputLayer(nullptr);
      EXPECT_TRUE(output.paddingIntact());
      render.pixels = output.toPacked();
    }).join();
    return render;
  }

  CallResult setdownOnANewThread() {
    CallResult result;
    std::thread([&] { result = host_->send(PF_Cmd_GLOBAL_SETDOWN); }).join();
    return result;
  }

  // Every window of the module's belongs to one thread, none of the threads that rendered or
  // sent a command; on Windows each answers a message sent to it, so that thread handles them.
  void expectWindowsOnTheirOwnThread(const std::vector<DWORD>& commandThreads, std::size_t count) {
    const std::vector<HWND> windows = moduleWindows();
    EXPECT_EQ(windows.size(), count) << "the shared context's and one per thread that rendered";
    const auto owners = ownerThreads(windows);
    ASSERT_EQ(owners.size(), 1u) << "one thread makes every window";
    for (DWORD thread : commandThreads) EXPECT_NE(*owners.begin(), thread);
#if defined(_WIN32)
    for (HWND window : windows) {
      DWORD_PTR answer = 0;
      EXPECT_NE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer), 0)
          << "the window's thread handles its messages";
    }
#endif
  }

  std::unique_ptr<Host> host_;
  World input_ = ostra::cli::toWorld(ostra::test::artwork(4));
#if !defined(_WIN32)
  ostra::platform::Counts baseline_;
#endif
};

TEST_F(RenderThreadsTest, ThreadsThatRenderedAndEndedLeaveNothingToTripOver) {
#if !defined(_WIN32)
  ostra::test::GlTracker gl;
#endif
  EXPECT_EQ(moduleWindows().size(), 0u) << "Global Setup makes no context";
  const ThreadRender first = renderOnANewThread();
  ASSERT_EQ(first.result.err, PF_Err_NONE) << first.result.message;
  EXPECT_TRUE(first.result.hostContextCurrent);
  expectWindowsOnTheirOwnThread({first.thread, GetCurrentThreadId()}, 2);

  // The first thread has ended; its context and window stay for the Setdown.
  const ThreadRender second = renderOnANewThread();
  ASSERT_EQ(second.result.err, PF_Err_NONE) << second.result.message;
  EXPECT_TRUE(second.result.hostContextCurrent);
  EXPECT_EQ(second.pixels, first.pixels) << "a new thread renders the same frame";
  expectWindowsOnTheirOwnThread({first.thread, second.thread, GetCurrentThreadId()}, 3);

  const CallResult setdown = setdownOnANewThread();
  EXPECT_EQ(setdown.err, PF_Err_NONE);
  EXPECT_TRUE(setdown.hostContextCurrent);
  EXPECT_EQ(moduleWindows().size(), 0u) << "Global Setdown from a third thread takes every window";
#if !defined(_WIN32)
  // Deleted in their own contexts, made current on the Setdown's thread after their threads ended.
  EXPECT_EQ(gl.contextsHoldingObjects(), std::set<const void*>{});
  EXPECT_EQ(gl.errors(), std::vector<std::string>{});
  const ostra::platform::Counts now = ostra::platform::counts();
  const int hostOwn = static_cast<int>(host_->hostGLContexts().size());
  EXPECT_EQ(now.liveContexts, baseline_.liveContexts + hostOwn);
  EXPECT_EQ(now.liveClasses, baseline_.liveClasses + 1) << "the host's own class only";
#endif

  // Set up again: a new thread renders the same frame, and a Setdown on this thread ends it.
  ASSERT_EQ(host_->send(PF_Cmd_GLOBAL_SETUP).err, PF_Err_NONE);
  const ThreadRender third = renderOnANewThread();
  ASSERT_EQ(third.result.err, PF_Err_NONE) << third.result.message;
  EXPECT_EQ(third.pixels, first.pixels);
  expectWindowsOnTheirOwnThread({third.thread, GetCurrentThreadId()}, 2);
  EXPECT_EQ(host_->send(PF_Cmd_GLOBAL_SETDOWN).err, PF_Err_NONE);
  EXPECT_EQ(moduleWindows().size(), 0u);
}

}  // namespace
