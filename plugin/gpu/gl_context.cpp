#include "plugin/gpu/gl_context.h"

#include <atomic>
#include <cstring>

#include "plugin/gpu/gl_binding.h"
#include "plugin/gpu/thread_end_release.h"
#include "plugin/gpu/window_thread.h"

namespace Kestrix::Bevel {
namespace {

// Numbers hidden-window classes in order of creation; the shared context's window gets 0.
std::atomic<int32_t> windowCounter{0};
// The two WGL extension entry points, looked up when a plain context is made.
std::atomic<OstraWglGetExtensionsStringARB> extensionStringEntry{nullptr};
std::atomic<OstraWglCreateContextAttribsARB> createContextEntry{nullptr};

[[noreturn]] void fault(const char* cause) { throw GLContextFault{1, cause}; }

// wglMakeCurrent of one of our contexts on the calling thread.
BOOL makeOursCurrent(HDC deviceContext, HGLRC renderingContext) {
  releaseAtThreadEnd(renderingContext);
  return wglMakeCurrent(deviceContext, renderingContext);
}

// Extension entry points come back as a generic PROC; going through void(*)() says the cast
// to the real signature is meant.
template <typename Function>
Function lookUp(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

}  // namespace

HiddenGLContext::HiddenGLContext(HiddenGLContext* shareWith) {
  className_ = std::to_string(reinterpret_cast<uintptr_t>(this));
  // A failed construction runs no destructor, so whatever was made so far is released here.
  try {
    makeHiddenWindow();
    choosePixelFormat();
    if (shareWith) {
      makeSharingContext(shareWith->renderingContext_);
    } else {
      makePlainContext();
    }
    makeOursCurrent(deviceContext_, renderingContext_);
    startGlBindingAndReport();
  } catch (...) {
    release();
    throw;
  }
}

HiddenGLContext::~HiddenGLContext() { release(); }

void HiddenGLContext::release() {
  releaseObjects();
  if (renderingContext_) {
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(renderingContext_);
    renderingContext_ = nullptr;
  }
  releaseHiddenWindow();
}

void HiddenGLContext::releaseObjects() {
  if (!objects_) return;
  // Each name is deleted where it means that object: in this context, current on whichever thread
  // tears it down (Global Setdown runs on a thread of the host's choosing). If it cannot be made
  // current, no context is, so that no deletion lands in the host's context.
  const bool mine = renderingContext_ && makeOursCurrent(deviceContext_, renderingContext_);
  if (!mine) wglMakeCurrent(nullptr, nullptr);
  const HGLRC current = wglGetCurrentContext();
  if (current == renderingContext_ || current == nullptr) {
    useCurrentGlBinding();
    objects_.reset();
  } else {
    // Some other context stayed current: no call may reach it. The objects' memory is given up
    // and the driver frees their GPU side with this context.
    static_cast<void>(objects_.release());
  }
}

void HiddenGLContext::makeCurrent() {
  makeOursCurrent(deviceContext_, renderingContext_);
  useCurrentGlBinding();
}

void HiddenGLContext::makeHiddenWindow() {
  // One step: two threads making contexts at once must not draw the same number.
  const int32_t n = windowCounter.fetch_add(1);
  className_ = "OstraQuellonGL_Class" + className_ + "_" + std::to_string(n);

  // The window is the window thread's, so that neither the end of the thread that asked for it
  // nor a Global Setdown on another thread finds it gone or out of reach. Its device context is
  // the window's own (CS_OWNDC), not one of the system's shared cache, which is lent for a
  // moment's drawing: it serves the context on whichever thread the context is used.
  runOnWindowThread([this] {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass;
    std::memset(&windowClass, 0, sizeof windowClass);
    windowClass.cbSize = sizeof(WNDCLASSEXA);
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = className_.c_str();
    if (RegisterClassExA(&windowClass) == 0) fault("RegisterClassExA failed");
    classRegistered_ = true;

    window_ = CreateWindowExA(WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, className_.c_str(),
                              "Ostra Quellon offscreen OpenGL", 0, 0, 0, 8, 8, nullptr, nullptr,
                              nullptr, nullptr);
    if (!window_) fault("CreateWindowExA failed");
    deviceContext_ = GetDC(window_);
    if (!deviceContext_) fault("GetDC failed");
  });
}

void HiddenGLContext::releaseHiddenWindow() {
  if (!deviceContext_ && !window_ && !classRegistered_) return;
  // Only the window's thread may destroy it, and a class goes only once no window of it is left.
  try {
    runOnWindowThread([this] {
      if (deviceContext_) {
        ReleaseDC(window_, deviceContext_);
        deviceContext_ = nullptr;
      }
      if (window_) {
        DestroyWindow(window_);
        window_ = nullptr;
      }
      if (classRegistered_) {
        UnregisterClassA(className_.c_str(), GetModuleHandleA(nullptr));
        classRegistered_ = false;
      }
    });
  } catch (...) {
    // No window thread runs, and none could be started: the window went with the last one.
  }
}

void HiddenGLContext::choosePixelFormat() {
  PIXELFORMATDESCRIPTOR descriptor;
  std::memset(&descriptor, 0, sizeof descriptor);
  descriptor.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  descriptor.nVersion = 1;
  descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  descriptor.iPixelType = PFD_TYPE_RGBA;
  descriptor.cColorBits = 32;
  descriptor.cDepthBits = 8;
  descriptor.iLayerType = PFD_MAIN_PLANE;
  const int format = ChoosePixelFormat(deviceContext_, &descriptor);
  if (format == 0) fault("ChoosePixelFormat found no pixel format");
  if (!SetPixelFormat(deviceContext_, format, &descriptor)) fault("SetPixelFormat failed");
}

void HiddenGLContext::makePlainContext() {
  renderingContext_ = wglCreateContext(deviceContext_);
  if (!renderingContext_) fault("wglCreateContext failed");
  if (!makeOursCurrent(deviceContext_, renderingContext_)) fault("wglMakeCurrent failed");

  auto getExtensions = lookUp<OstraWglGetExtensionsStringARB>("wglGetExtensionsStringARB");
  extensionStringEntry.store(getExtensions);
  if (!getExtensions) fault("wglGetExtensionsStringARB is missing");
  const char* text = getExtensions(deviceContext_);
  const std::string extensions = text ? text : "";
  // Looked up again with every shared context, and forgotten when not offered: an entry point
  // kept from the driver of an earlier session may point into a driver no longer loaded.
  const bool offered = extensions.find("WGL_ARB_create_context") != std::string::npos;
  createContextEntry.store(
      offered ? lookUp<OstraWglCreateContextAttribsARB>("wglCreateContextAttribsARB") : nullptr);
  if (!createContextEntry.load()) fault("WGL_ARB_create_context is missing");
}

void HiddenGLContext::makeSharingContext(HGLRC other) {
  const OstraWglCreateContextAttribsARB create = createContextEntry.load();
  if (!create) fault("WGL_ARB_create_context is missing");
  // Objects are shared at creation: some drivers (Wine's among them) refuse wglShareLists once
  // the new context has been current, and EGL can share only at creation.
  const int attributes[] = {OSTRA_WGL_CONTEXT_MAJOR_VERSION_ARB, 3,
                            OSTRA_WGL_CONTEXT_MINOR_VERSION_ARB, 3, 0};
  renderingContext_ = create(deviceContext_, other, attributes);
  if (!renderingContext_) fault("wglCreateContextAttribsARB failed");
  if (!makeOursCurrent(deviceContext_, renderingContext_)) fault("wglMakeCurrent failed");
}

}  // namespace Kestrix::Bevel
