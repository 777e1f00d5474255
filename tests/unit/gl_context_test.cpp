// The plug-in's own contexts: slots, window classes, the report, sharing, teardown and faults.
#include <gtest/gtest.h>

#include <glbinding/gl33core/gl.h>
#include <array>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "plugin/gpu/gl_context.h"

// Counting live objects and failing calls take the Linux platform's control surface. On Windows,
// against the system's WGL, the tests that need it are left out and the counts are not checked.
#if !defined(_WIN32)
#include "platform/control.h"
namespace control = ostra::platform;
#endif

using namespace Kestrix::Bevel;
using namespace gl33core;

namespace {

class GlContextTest : public ::testing::Test {
 protected:
#if !defined(_WIN32)
  void SetUp() override {
    control::reset();
    baseline_ = control::counts();
  }
  void TearDown() override {
    destroyAllContexts();
    control::reset();
  }
  // Nothing the plug-in made may outlive destroyAllContexts().
  void expectNothingLeft() {
    const control::Counts now = control::counts();
    EXPECT_EQ(now.liveContexts, baseline_.liveContexts);
    EXPECT_EQ(now.liveWindows, baseline_.liveWindows);
    EXPECT_EQ(now.liveClasses, baseline_.liveClasses);
  }
  control::Counts baseline_;
#else
  void TearDown() override { destroyAllContexts(); }
#endif
};

std::string suffixOf(const std::string& className) {
  return className.substr(className.rfind('_'));
}

}  // namespace

// No context exists before a thread asks for one: the first thread's first call makes the shared
// context (window class 0) and then its own.
TEST_F(GlContextTest, ThreadsGetSlotsInOrderAndNumberedWindowClasses) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(sharedContext(), nullptr);
  std::vector<std::string> classes;
  std::vector<int> slots;
  for (int i = 0; i < 3; ++i) {
    std::thread([&] {
      HiddenGLContext* context = threadContext();
      EXPECT_EQ(threadContext(), context) << "a second call on the same thread reuses the context";
      slots.push_back(currentThreadSlot());
      classes.push_back(context->className());
      wglMakeCurrent(nullptr, nullptr);
    }).join();
  }
  ASSERT_NE(sharedContext(), nullptr);
  const std::string report = testing::internal::GetCapturedStdout();

  EXPECT_EQ(slots, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(suffixOf(sharedContext()->className()), "_0");
  EXPECT_EQ(suffixOf(classes[0]), "_1");
  EXPECT_EQ(suffixOf(classes[1]), "_2");
  EXPECT_EQ(suffixOf(classes[2]), "_3");
  const std::regex name("OstraQuellonGL_Class[0-9]+_[0-9]+");
  for (const auto& c : classes) EXPECT_TRUE(std::regex_match(c, name)) << c;

  // Four contexts, four reports of six lines each: blank, four labelled values, blank.
  const std::regex block(
      "\nOpenGL Version:  [0-9]+\\.[0-9]+\nOpenGL Vendor:   [^\n]+\nOpenGL Renderer: [^\n]+\n"
      "OpenGL Revision: [0-9]+ \\(gl\\.xml\\)\n\n");
  const auto begin = std::sregex_iterator(report.begin(), report.end(), block);
  EXPECT_EQ(std::distance(begin, std::sregex_iterator()), 4) << report;

#if !defined(_WIN32)
  const int deletedBefore = control::counts().contextsDeleted;
#endif
  destroyAllContexts();
  EXPECT_EQ(sharedContext(), nullptr);
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
#if !defined(_WIN32)
  EXPECT_EQ(control::counts().contextsDeleted - deletedBefore, 4);
  expectNothingLeft();
#endif
}

TEST_F(GlContextTest, TextureOfSharedContextIsUsableInEveryThreadContext) {
  testing::internal::CaptureStdout();
  createSharedContext();
  const uint8_t texels[4 * 4] = {10, 20,  30,  40,  50,  60,  70,  80,
                                 90, 100, 110, 120, 130, 140, 150, 160};
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  glBindTexture(GL_TEXTURE_2D, 0);
  glFinish();
  wglMakeCurrent(nullptr, nullptr);

  for (int i = 0; i < 3; ++i) {
    std::thread([&] {
      threadContext()->makeCurrent();
      GLuint framebuffer = 0;
      glGenFramebuffers(1, &framebuffer);
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
      EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GL_FRAMEBUFFER_COMPLETE);
      uint8_t read[16] = {};
      glReadPixels(0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, read);
      EXPECT_EQ(std::vector<uint8_t>(read, read + 16), std::vector<uint8_t>(texels, texels + 16));
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glDeleteFramebuffers(1, &framebuffer);
      wglMakeCurrent(nullptr, nullptr);
    }).join();
  }
  sharedContext()->makeCurrent();
  glDeleteTextures(1, &texture);
  testing::internal::GetCapturedStdout();
}

namespace {

// What a thread keeps in its context, and which context was current when it went.
struct KeptObjects final : ContextObjects {
  explicit KeptObjects(std::vector<HGLRC>& released) : released_(released) {}
  ~KeptObjects() override { released_.push_back(wglGetCurrentContext()); }
  std::vector<HGLRC>& released_;
};

// Clears a framebuffer of its own to `colour` and reads back one pixel.
std::array<uint8_t, 4> clearAndRead(const std::array<float, 4>& colour) {
  GLuint texture = 0;
  GLuint framebuffer = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  glClearColor(colour[0], colour[1], colour[2], colour[3]);
  glClear(GL_COLOR_BUFFER_BIT);
  std::array<uint8_t, 4> pixel{};
  glReadPixels(2, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
  return pixel;
}

}  // namespace

// Threads that made their contexts and ended, one of them with its context still current: each
// context's window lives on (every one on the module's own window thread, none on a thread that
// rendered), each context can be made current on another thread, and its objects go there with
// it current; then every context and window goes, from this thread, and a new thread renders.
TEST_F(GlContextTest, ContextsOutliveTheThreadsThatMadeThem) {
  constexpr int kThreads = 3;
  std::vector<HiddenGLContext*> contexts(kThreads);
  std::vector<DWORD> renderThreads(kThreads);
  std::vector<std::array<uint8_t, 4>> drawn(kThreads);
  std::vector<HGLRC> released;
  testing::internal::CaptureStdout();  // each new context prints its report
  for (int i = 0; i < kThreads; ++i) {
    std::thread([&, i] {
      renderThreads[i] = GetCurrentThreadId();
      contexts[i] = threadContext();
      contexts[i]->makeCurrent();
      contexts[i]->keepObjects(std::make_unique<KeptObjects>(released));
      drawn[i] = clearAndRead({1.0f, 0.0f, 0.6f, 1.0f});
      // The last thread ends with its context current, as a thread the host ends mid-frame does.
      if (i + 1 < kThreads) wglMakeCurrent(nullptr, nullptr);
    }).join();
  }
  testing::internal::GetCapturedStdout();
  for (const auto& pixel : drawn) EXPECT_EQ(pixel, (std::array<uint8_t, 4>{255, 0, 153, 255}));

  std::set<DWORD> windowThreads;
  std::vector<HWND> windows = {sharedContext()->window()};
  for (HiddenGLContext* context : contexts) windows.push_back(context->window());
  for (HWND window : windows) {
    EXPECT_TRUE(IsWindow(window)) << "a window outlives the thread that asked for it";
    windowThreads.insert(GetWindowThreadProcessId(window, nullptr));
  }
  ASSERT_EQ(windowThreads.size(), 1u) << "one thread makes every window";
  for (DWORD thread : renderThreads) EXPECT_NE(*windowThreads.begin(), thread);
  EXPECT_NE(*windowThreads.begin(), GetCurrentThreadId());
  for (HiddenGLContext* context : contexts) {
    EXPECT_TRUE(wglMakeCurrent(context->deviceContext(), context->renderingContext()))
        << "current nowhere once its thread ended";
  }
  wglMakeCurrent(nullptr, nullptr);

  std::vector<HGLRC> expectedReleases;
  for (HiddenGLContext* context : contexts) expectedReleases.push_back(context->renderingContext());
  destroyAllContexts();
  EXPECT_EQ(released, expectedReleases) << "each thread's objects went with its context current";
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  for (HWND window : windows) EXPECT_FALSE(IsWindow(window)) << "every window went";
#if !defined(_WIN32)
  expectNothingLeft();
#endif

  std::array<uint8_t, 4> again{};
  testing::internal::CaptureStdout();
  std::thread([&] {
    threadContext()->makeCurrent();
    again = clearAndRead({0.0f, 1.0f, 0.25f, 1.0f});
    wglMakeCurrent(nullptr, nullptr);
  }).join();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(again, (std::array<uint8_t, 4>{0, 255, 64, 255})) << "a new thread renders";
}

#if !defined(_WIN32)
TEST_F(GlContextTest, DriverWithoutCreateContextExtensionFaults) {
  control::dropCreateContextExtension(true);
  try {
    createSharedContext();
    FAIL() << "no fault";
  } catch (const GLContextFault& f) {
    EXPECT_EQ(f.code, 1);
    EXPECT_STREQ(f.cause, "WGL_ARB_create_context is missing");
  }
  EXPECT_EQ(sharedContext(), nullptr);
  expectNothingLeft();
}

// Every step of making a context can fail; each failure is the same fault, names the step that
// failed, and leaves nothing.
TEST_F(GlContextTest, EveryFailedStepFaultsNamesTheStepAndReleasesWhatWasMade) {
  struct Case {
    control::Call call;
    const char* cause;
  };
  const Case cases[] = {
      {control::Call::RegisterClassExA, "RegisterClassExA failed"},
      {control::Call::CreateWindowExA, "CreateWindowExA failed"},
      {control::Call::GetDC, "GetDC failed"},
      {control::Call::ChoosePixelFormat, "ChoosePixelFormat found no pixel format"},
      {control::Call::SetPixelFormat, "SetPixelFormat failed"},
      {control::Call::wglCreateContext, "wglCreateContext failed"},
      {control::Call::wglMakeCurrent, "wglMakeCurrent failed"},
      {control::Call::wglGetProcAddress, "wglGetExtensionsStringARB is missing"},
  };
  testing::internal::CaptureStdout();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cause);
    control::reset();
    control::failCall(c.call);
    try {
      createSharedContext();
      ADD_FAILURE() << "no fault";
    } catch (const GLContextFault& fault) {
      EXPECT_EQ(fault.code, 1);
      EXPECT_STREQ(fault.cause, c.cause);
    }
    EXPECT_EQ(sharedContext(), nullptr);
    expectNothingLeft();
  }
  testing::internal::GetCapturedStdout();
}

TEST_F(GlContextTest, ThreadContextFailureKeepsNoEntryAndTheNextCallRetries) {
  testing::internal::CaptureStdout();
  createSharedContext();
  std::thread([&] {
    control::failCall(control::Call::wglCreateContextAttribsARB);
    try {
      threadContext();
      ADD_FAILURE() << "no fault";
    } catch (const GLContextFault& fault) {
      EXPECT_STREQ(fault.cause, "wglCreateContextAttribsARB failed");
    }
    const int slot = currentThreadSlot();
    EXPECT_GE(slot, 0) << "the thread has its slot";  // slots are never reused within a process
    HiddenGLContext* context = threadContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(currentThreadSlot(), slot);
    wglMakeCurrent(nullptr, nullptr);
  }).join();
  testing::internal::GetCapturedStdout();
  destroyAllContexts();
  expectNothingLeft();
}
#endif  // !defined(_WIN32)
