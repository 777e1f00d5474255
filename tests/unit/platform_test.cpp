// The Linux platform layer: the Win32/WGL behaviour the plug-in and the host simulator rely on,
// over real EGL contexts (llvmpipe). On Windows these calls are the system's: nothing to test.
#if !defined(_WIN32)

#include <glbinding/Binding.h>
#include <glbinding/gl/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <semaphore>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/control.h"
#include "platform/win32.h"

namespace {

namespace control = ostra::platform;
using control::Call;

// Binds glbinding to whichever context is current on the calling thread. Each test calls it after
// a successful wglMakeCurrent, and again on every new thread, before any gl:: call.
void useGl() {
  glbinding::Binding::initialize(false);
  glbinding::Binding::useCurrentContext();
}

// Reads the profile bits of the current context. Callers mask the result with kCoreBit or
// kCompatibilityBit, so other bits in the mask do not matter.
int profileMask() {
  gl::GLint mask = 0;
  gl::glGetIntegerv(gl::GL_CONTEXT_PROFILE_MASK, &mask);
  return mask;
}

constexpr int kCoreBit = static_cast<int>(gl::GL_CONTEXT_CORE_PROFILE_BIT);
constexpr int kCompatibilityBit = static_cast<int>(gl::GL_CONTEXT_COMPATIBILITY_PROFILE_BIT);
// Used only as an attribute key in the profile cases below, followed by 1, 2 or 4 as its value.
constexpr int kProfileMaskArb = 0x9126;

// wglGetProcAddress hands back a generic function pointer. It is cast through void(*)() to the
// typed pointer the caller names. The result is null whenever the name is not offered, for example
// with no context current or for a core GL name.
template <class Function>
Function proc(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

// A fresh name on every call ("PlatformTestClass0", then "...1", and so on). A name can be
// registered only once, so tests never reuse one.
std::string uniqueClassName() {
  static int next = 0;
  return "PlatformTestClass" + std::to_string(next++);
}

// Returns 0 when registration fails, as it does for a name already registered.
ATOM registerClass(const std::string& name) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof(WNDCLASSEXA);
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = name.c_str();
  return RegisterClassExA(&windowClass);
}

// An 8x8 window with style 0, so it is never shown. Returns nullptr when the class is not
// registered.
HWND createWindow(const std::string& className) {
  return CreateWindowExA(0, className.c_str(), "test", 0, 0, 0, 8, 8, nullptr, nullptr, nullptr,
                         nullptr);
}

// A window-drawable OpenGL format with 32 colour bits and 8 depth bits. Tests both choose and set
// this same descriptor.
PIXELFORMATDESCRIPTOR openGlFormat() {
  PIXELFORMATDESCRIPTOR descriptor{};
  descriptor.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  descriptor.nVersion = 1;
  descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  descriptor.cColorBits = 32;
  descriptor.cDepthBits = 8;
  return descriptor;
}

// A hidden window with its device context and pixel format, the way the plug-in makes one.
class Surface {
 public:
  // Order matters: a class must exist before its window, and the window before its DC and pixel
  // format. No result is checked, so a failed step leaves null handles behind.
  Surface() : className_(uniqueClassName()) {
    registerClass(className_);
    window_ = createWindow(className_);
    dc_ = GetDC(window_);
    const PIXELFORMATDESCRIPTOR descriptor = openGlFormat();
    SetPixelFormat(dc_, ChoosePixelFormat(dc_, &descriptor), &descriptor);
  }
  // Tears down in reverse order. The class goes last because unregistering fails while any window
  // of it still lives.
  ~Surface() {
    ReleaseDC(window_, dc_);
    DestroyWindow(window_);
    UnregisterClassA(className_.c_str(), nullptr);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  const std::string& className() const { return className_; }
  HWND window() const { return window_; }
  HDC dc() const { return dc_; }

 private:
  std::string className_;
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
};

class PlatformTest : public ::testing::Test {
 protected:
  // reset() clears the recorded shell calls and restores the dropped extension, as the tests below
  // rely on.
  void SetUp() override { control::reset(); }
  void TearDown() override {
    // Releases this thread's context before resetting. A test that fails midway would otherwise
    // leave one current into the next test, which expects none at its start.
    wglMakeCurrent(nullptr, nullptr);
    control::reset();
  }
};

class PlatformGLTest : public PlatformTest {};

TEST_F(PlatformTest, ClassOutlivesItsWindowsAndWindowsTakeTheirDCs) {
  // Counts are compared against this snapshot, not against zero, so state left by other tests does
  // not matter.
  const control::Counts before = control::counts();
  const std::string name = uniqueClassName();
  ASSERT_NE(registerClass(name), 0);
  EXPECT_EQ(registerClass(name), 0) << "a name registers once";
  const HWND window = createWindow(name);
  ASSERT_NE(window, nullptr);
  const HDC dc = GetDC(window);
  ASSERT_NE(dc, nullptr);

  // Clearing the error first ensures the code checked next was set by this call alone.
  SetLastError(0);
  EXPECT_FALSE(UnregisterClassA(name.c_str(), nullptr)) << "a window of the class lives";
  EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
  EXPECT_EQ(control::counts().liveClasses, before.liveClasses + 1);
  EXPECT_TRUE(DestroyWindow(window));
  // ReleaseDC returns 0 because DestroyWindow already took the DC along with the window.
  EXPECT_EQ(ReleaseDC(window, dc), 0) << "the DC went with its window";
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(UnregisterClassA(name.c_str(), nullptr));
  SetLastError(0);
  EXPECT_FALSE(UnregisterClassA(name.c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
  SetLastError(0);
  EXPECT_EQ(createWindow(name), nullptr) << "no window of an unregistered class";
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);

  // Every class and window made here is gone by now, so the live counts match the snapshot.
  const control::Counts after = control::counts();
  EXPECT_EQ(after.liveClasses, before.liveClasses);
  EXPECT_EQ(after.liveWindows, before.liveWindows);
  for (const std::string& live : control::liveClassNames()) EXPECT_NE(live, name);
}

// As on Windows: a window is its thread's. Another thread may use its device context but not
// destroy it (ERROR_ACCESS_DENIED); the window and its DCs go when the thread ends, the class
// stays until unregistered, and a context made on that DC lives on, to be made current on
// another window's DC and deleted from any thread.
TEST_F(PlatformGLTest, AWindowBelongsToTheThreadThatMadeItAndGoesWithIt) {
  const control::Counts before = control::counts();
  const std::string name = uniqueClassName();
  ASSERT_NE(registerClass(name), 0);
  HWND window = nullptr;
  HDC dc = nullptr;
  // The three semaphores fix the order of events. made: the window and DC exist. triedForeign: the
  // main thread has tried to destroy the window. mayEnd: the main thread has finished using the
  // DC, so the owner thread may end and take its windows with it.
  std::binary_semaphore made{0};
  std::binary_semaphore mayEnd{0};
  std::binary_semaphore triedForeign{0};
  BOOL aliveAfterRefusal = FALSE;
  std::thread owner([&] {
    window = createWindow(name);
    dc = GetDC(window);
    const HWND second = createWindow(name);
    EXPECT_TRUE(DestroyWindow(second)) << "its own thread destroys it";
    made.release();
    triedForeign.acquire();
    // Still alive when the thread ends. The liveWindows check below shows it was destroyed with
    // its thread.
    const HWND kept = createWindow(name);  // left for the thread's end to take
    EXPECT_NE(kept, nullptr);
    // Read on the owner thread after the main thread's refused DestroyWindow, so it shows the
    // refusal did not destroy the window.
    aliveAfterRefusal = IsWindow(window);
    mayEnd.acquire();
  });
  made.acquire();
  SetLastError(0);
  EXPECT_FALSE(DestroyWindow(window)) << "not this thread's window";
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(IsWindow(window));
  const PIXELFORMATDESCRIPTOR descriptor = openGlFormat();
  // The pixel format is set from the main thread on the owner thread's DC, showing the DC serves
  // any thread.
  EXPECT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &descriptor), &descriptor))
      << "its DC serves any thread";
  const HGLRC context = wglCreateContext(dc);
  ASSERT_NE(context, nullptr);
  ASSERT_TRUE(wglMakeCurrent(dc, context));
  EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
  triedForeign.release();
  mayEnd.release();
  owner.join();
  EXPECT_TRUE(aliveAfterRefusal) << "the refused call left the window to its thread";

  EXPECT_FALSE(IsWindow(window)) << "gone with its thread";
  // The kept window also went with its thread, so the window count is back to the snapshot.
  EXPECT_EQ(control::counts().liveWindows, before.liveWindows);
  EXPECT_EQ(ReleaseDC(window, dc), 0) << "its DC went with it";
  // The context itself is valid; only its DC died with the window.
  EXPECT_FALSE(wglMakeCurrent(dc, context)) << "a dead DC makes nothing current";
  SetLastError(0);
  EXPECT_FALSE(DestroyWindow(window));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  {
    Surface other;  // the context itself lives on
    EXPECT_TRUE(wglMakeCurrent(other.dc(), context));
    EXPECT_TRUE(wglDeleteContext(context));
  }
  // The class outlives the thread that used it and must still be unregistered from here.
  EXPECT_TRUE(UnregisterClassA(name.c_str(), nullptr)) << "classes are the process's";
  EXPECT_EQ(control::counts().liveClasses, before.liveClasses);
}

TEST_F(PlatformTest, ShellExecuteIsRecordedNotLaunched) {
  const HINSTANCE result =
      ShellExecuteA(nullptr, "open", "https://example.com/help", nullptr, nullptr, SW_SHOW);
  // By Win32 convention, a result above 32 means success.
  EXPECT_GT(reinterpret_cast<intptr_t>(result), 32);
  // Null operation, parameters and directory are recorded as empty strings, as the checks below
  // read them.
  ShellExecuteA(nullptr, nullptr, "a.txt", "-x", "/tmp", 0);

  const std::vector<control::ShellCall> calls = control::shellCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].operation, "open");
  EXPECT_EQ(calls[0].file, "https://example.com/help");
  EXPECT_EQ(calls[0].parameters, "");
  EXPECT_EQ(calls[0].directory, "");
  EXPECT_EQ(calls[0].showCommand, SW_SHOW);
  EXPECT_EQ(calls[1].operation, "");
  EXPECT_EQ(calls[1].parameters, "-x");
  EXPECT_EQ(calls[1].directory, "/tmp");

  control::reset();
  EXPECT_TRUE(control::shellCalls().empty());
}

TEST_F(PlatformGLTest, PlainContextBecomesCurrentAndIsReported) {
  const control::Counts before = control::counts();
  Surface surface;
  // A second DC of the same window. The context is made on this one but made current on
  // surface.dc(), and that works because the format belongs to the window.
  const HDC bareDc = GetDC(surface.window());
  // The format is on the window, so every DC of it can make a context; a window without
  // one cannot.
  Surface other;
  const HWND noFormatWindow = createWindow(other.className());
  const HDC noFormatDc = GetDC(noFormatWindow);
  // other's own window has a format, but this second window of its class was never given one.
  EXPECT_EQ(wglCreateContext(noFormatDc), nullptr);
  DestroyWindow(noFormatWindow);

  const HGLRC context = wglCreateContext(bareDc);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  ASSERT_TRUE(wglMakeCurrent(surface.dc(), context));
  EXPECT_EQ(wglGetCurrentContext(), context);
  EXPECT_EQ(wglGetCurrentDC(), surface.dc());
  useGl();
  // A context made without attributes reports the compatibility profile.
  EXPECT_EQ(profileMask() & kCompatibilityBit, kCompatibilityBit);

  EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_EQ(wglGetCurrentDC(), nullptr);
  EXPECT_TRUE(wglDeleteContext(context));
  // Deleting the same context twice fails.
  EXPECT_FALSE(wglDeleteContext(context));
  ReleaseDC(surface.window(), bareDc);

  const control::Counts after = control::counts();
  EXPECT_EQ(after.liveContexts, before.liveContexts);
  // The failed create on noFormatDc is not counted, so only one creation shows here.
  EXPECT_EQ(after.contextsCreated, before.contextsCreated + 1);
  EXPECT_EQ(after.contextsDeleted, before.contextsDeleted + 1);
  // Two make-current calls: the bind at 240 and the release at 246.
  EXPECT_EQ(after.makeCurrentCalls, before.makeCurrentCalls + 2);
}

TEST_F(PlatformGLTest, SharedContextSeesTexturesOnAnotherThread) {
  Surface surface;
  const HGLRC first = wglCreateContext(surface.dc());
  ASSERT_TRUE(wglMakeCurrent(surface.dc(), first));
  useGl();
  // 2x2 RGBA8 is 16 bytes. Distinct values mean any reordering on readback would show up.
  const std::array<gl::GLubyte, 16> texels = {1,  2,  3,  4,  50,  60,  70,  80,
                                              90, 91, 92, 93, 200, 210, 220, 255};
  gl::GLuint texture = 0;
  gl::glGenTextures(1, &texture);
  gl::glBindTexture(gl::GL_TEXTURE_2D, texture);
  gl::glTexImage2D(gl::GL_TEXTURE_2D, 0, gl::GL_RGBA8, 2, 2, 0, gl::GL_RGBA, gl::GL_UNSIGNED_BYTE,
                   texels.data());
  // Finishes the upload before another thread reads the texture through a shared context.
  gl::glFinish();

  const auto createWithAttribs =
      proc<OstraWglCreateContextAttribsARB>("wglCreateContextAttribsARB");
  ASSERT_NE(createWithAttribs, nullptr);
  const int attributes[] = {OSTRA_WGL_CONTEXT_MAJOR_VERSION_ARB, 3,
                            OSTRA_WGL_CONTEXT_MINOR_VERSION_ARB, 3, 0};
  const HGLRC second = createWithAttribs(surface.dc(), first, attributes);
  const HGLRC alone = createWithAttribs(surface.dc(), nullptr, attributes);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(alone, nullptr);
  // Succeeds because second was created sharing first. alone shares nothing, and sharing cannot be
  // added after creation.
  EXPECT_TRUE(wglShareLists(first, second));
  EXPECT_FALSE(wglShareLists(first, alone)) << "EGL cannot share after creation";

  std::thread([&] {
    // An ASSERT here leaves only the lambda, not the test. A failure still lets join run.
    ASSERT_TRUE(wglMakeCurrent(surface.dc(), second));
    // The new thread has its own current context, so glbinding must be bound again here.
    useGl();
    // Asking for 3.3 without a profile attribute gives a core profile, unlike the compatibility
    // profile of the plain wglCreateContext.
    EXPECT_EQ(profileMask() & kCoreBit, kCoreBit) << "3.3 with no profile asked is core";
    EXPECT_TRUE(gl::glIsTexture(texture));
    std::array<gl::GLubyte, 16> read{};
    gl::glBindTexture(gl::GL_TEXTURE_2D, texture);
    gl::glGetTexImage(gl::GL_TEXTURE_2D, 0, gl::GL_RGBA, gl::GL_UNSIGNED_BYTE, read.data());
    EXPECT_EQ(read, texels);
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
  }).join();

  gl::glDeleteTextures(1, &texture);
  EXPECT_TRUE(wglDeleteContext(alone));
  EXPECT_TRUE(wglDeleteContext(second));
  EXPECT_TRUE(wglDeleteContext(first));
}

TEST_F(PlatformGLTest, AttributesChooseTheProfile) {
  constexpr int kMajor = OSTRA_WGL_CONTEXT_MAJOR_VERSION_ARB;
  constexpr int kMinor = OSTRA_WGL_CONTEXT_MINOR_VERSION_ARB;
  struct Case {
    const char* name;
    std::vector<int> attributes;
    // Each case expects either one profile bit or 0, meaning creation returns nullptr.
    int profileBit;  // 0: the context is refused
  };
  const Case cases[] = {
      {"core asked", {kMajor, 3, kMinor, 3, kProfileMaskArb, 1, 0}, kCoreBit},
      {"compatibility asked", {kMajor, 3, kMinor, 3, kProfileMaskArb, 2, 0}, kCompatibilityBit},
      {"unknown profile", {kMajor, 3, kMinor, 3, kProfileMaskArb, 4, 0}, 0},
      {"unknown attribute", {kMajor, 3, 0x1234, 1, 0}, 0},
  };
  Surface surface;
  const HGLRC plain = wglCreateContext(surface.dc());
  // plain is made current first because wglGetProcAddress returns null with no context current.
  ASSERT_TRUE(wglMakeCurrent(surface.dc(), plain));
  const auto createWithAttribs =
      proc<OstraWglCreateContextAttribsARB>("wglCreateContextAttribsARB");
  ASSERT_NE(createWithAttribs, nullptr);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HGLRC context = createWithAttribs(surface.dc(), nullptr, c.attributes.data());
    if (c.profileBit == 0) {
      EXPECT_EQ(context, nullptr);
      continue;
    }
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(wglMakeCurrent(surface.dc(), context));
    useGl();
    EXPECT_EQ(profileMask() & (kCoreBit | kCompatibilityBit), c.profileBit);
    // Deleting the context current on this thread also releases it. The next case makes its own
    // context current before using GL.
    EXPECT_TRUE(wglDeleteContext(context)) << "deleting the current context releases it";
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
  }
  EXPECT_TRUE(wglDeleteContext(plain));
}

// failCall(call, 1) lets the first call through, fails the second, then lets later ones through.
// Each case below checks that pass, fail, pass sequence.
TEST_F(PlatformGLTest, EveryCallFailsOnceWhenInjected) {
  Surface surface;
  const HGLRC context = wglCreateContext(surface.dc());
  ASSERT_TRUE(wglMakeCurrent(surface.dc(), context));
  const auto createWithAttribs =
      proc<OstraWglCreateContextAttribsARB>("wglCreateContextAttribsARB");
  ASSERT_NE(createWithAttribs, nullptr);
  const PIXELFORMATDESCRIPTOR descriptor = openGlFormat();

  // Each attempt makes the call and undoes what a success made.
  struct Case {
    Call call;
    // Only the listed Call is targeted. Other calls inside an attempt, such as UnregisterClassA or
    // wglDeleteContext, run normally and undo the success.
    std::function<bool()> attempt;
  };
  const Case cases[] = {
      {Call::RegisterClassExA,
       [] {
         const std::string name = uniqueClassName();
         return registerClass(name) != 0 && UnregisterClassA(name.c_str(), nullptr);
       }},
      {Call::CreateWindowExA,
       [&] {
         const HWND window = createWindow(surface.className());
         return window != nullptr && DestroyWindow(window);
       }},
      {Call::GetDC,
       [&] {
         const HDC dc = GetDC(surface.window());
         // ReleaseDC returns 1 when it releases a DC that GetDC handed out.
         return dc != nullptr && ReleaseDC(surface.window(), dc) == 1;
       }},
      {Call::ChoosePixelFormat, [&] { return ChoosePixelFormat(surface.dc(), &descriptor) != 0; }},
      {Call::SetPixelFormat, [&] { return SetPixelFormat(surface.dc(), 1, &descriptor) == TRUE; }},
      {Call::wglCreateContext,
       [&] {
         const HGLRC made = wglCreateContext(surface.dc());
         return made != nullptr && wglDeleteContext(made);
       }},
      {Call::wglCreateContextAttribsARB,
       [&] {
         const int attributes[] = {OSTRA_WGL_CONTEXT_MAJOR_VERSION_ARB, 3,
                                   OSTRA_WGL_CONTEXT_MINOR_VERSION_ARB, 3, 0};
         const HGLRC made = createWithAttribs(surface.dc(), nullptr, attributes);
         return made != nullptr && wglDeleteContext(made);
       }},
      {Call::wglMakeCurrent,
       [&] {
         const bool made = wglMakeCurrent(surface.dc(), context);
         // A failed make-current must leave context current. This is checked again after the loop.
         return made && wglGetCurrentContext() == context;
       }},
      {Call::wglShareLists, [&] { return wglShareLists(context, context) == TRUE; }},
      {Call::wglGetProcAddress,
       [] { return wglGetProcAddress("wglGetExtensionsStringARB") != nullptr; }},
  };
  std::set<Call> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.call));
    covered.insert(c.call);
    control::failCall(c.call, 1);
    EXPECT_TRUE(c.attempt()) << "the skipped call";
    EXPECT_FALSE(c.attempt()) << "the injected failure";
    EXPECT_TRUE(c.attempt()) << "failures are one-shot";
  }
  // The ten cases are distinct, so this holds only while wglGetProcAddress's value is 9. A Call
  // added at or before it without a case makes the count fall short.
  EXPECT_EQ(covered.size(), static_cast<std::size_t>(Call::wglGetProcAddress) + 1);
  EXPECT_EQ(wglGetCurrentContext(), context) << "a failed make-current changes nothing";
  EXPECT_TRUE(wglDeleteContext(context));
}

TEST_F(PlatformGLTest, ContextCurrentOnAnotherThreadCannotBeTakenOrDeleted) {
  Surface surface;
  const HGLRC mine = wglCreateContext(surface.dc());
  const HGLRC theirs = wglCreateContext(surface.dc());
  ASSERT_TRUE(wglMakeCurrent(surface.dc(), mine));
  std::binary_semaphore held{0};
  std::binary_semaphore done{0};
  // The thread ends with its context still current: that must not pin it for good.
  std::thread other([&] {
    EXPECT_TRUE(wglMakeCurrent(surface.dc(), theirs));
    held.release();
    done.acquire();
  });
  held.acquire();
  // theirs is current on another thread, so neither deleting it nor taking it from here is
  // allowed.
  EXPECT_FALSE(wglDeleteContext(theirs));
  EXPECT_FALSE(wglMakeCurrent(surface.dc(), theirs));
  EXPECT_EQ(wglGetCurrentContext(), mine) << "the failed call left this thread as it was";
  EXPECT_EQ(wglGetCurrentDC(), surface.dc());
  done.release();
  other.join();

  // The ended thread has released theirs, so it can now be deleted from here.
  EXPECT_TRUE(wglDeleteContext(theirs));
  EXPECT_TRUE(wglDeleteContext(mine));
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST_F(PlatformGLTest, ExtensionStringAndItsDrop) {
  Surface surface;
  // With no context current, even the WGL extension entry points cannot be found.
  EXPECT_EQ(wglGetProcAddress("wglGetExtensionsStringARB"), nullptr) << "no context current";
  const HGLRC context = wglCreateContext(surface.dc());
  ASSERT_TRUE(wglMakeCurrent(surface.dc(), context));
  // Core GL names are not offered through wglGetProcAddress; only WGL extension functions are.
  EXPECT_EQ(wglGetProcAddress("glGenTextures"), nullptr);
  const auto extensions = proc<OstraWglGetExtensionsStringARB>("wglGetExtensionsStringARB");
  ASSERT_NE(extensions, nullptr);

  const auto offered = [&](const char* name) {
    // Padding both the list and the name with spaces matches whole tokens only.
    // "WGL_ARB_create_context" then does not match inside "WGL_ARB_create_context_profile".
    const std::string text = std::string(" ") + extensions(surface.dc()) + " ";
    return text.find(std::string(" ") + name + " ") != std::string::npos;
  };
  EXPECT_TRUE(offered("WGL_ARB_create_context"));
  EXPECT_TRUE(offered("WGL_ARB_create_context_profile"));
  // After the drop, neither the create_context name nor its profile variant may appear anywhere in
  // the string.
  control::dropCreateContextExtension(true);
  // The plug-in searches for the plain substring, so nothing may contain it.
  EXPECT_EQ(std::string(extensions(surface.dc())).find("WGL_ARB_create_context"),
            std::string::npos);
  // Other extensions stay listed after the drop.
  EXPECT_TRUE(offered("WGL_ARB_extensions_string"));
  // reset() brings the dropped extension back without a new context.
  control::reset();
  EXPECT_TRUE(offered("WGL_ARB_create_context"));
  EXPECT_TRUE(wglDeleteContext(context));
}

}  // namespace

#endif  // !defined(_WIN32)
