// The plug-in's own OpenGL contexts: one context per rendering thread, made on its first Render,
// and one shared context made with the first of them, all sharing objects with the shared one.
// Each context is on a hidden window of its own; the module's window thread (window_thread.h)
// makes and destroys the windows, the contexts are made and used from the threads that need them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/win32.h"
#include "plugin/gpu/gl_context_fault.h"

namespace Kestrix::Bevel {

// What a rendering thread makes in its own context and keeps there from one Render to the next.
// Names of OpenGL objects mean those objects only in the context that made them (framebuffers,
// vertex arrays) or in its share group, so the context owns them and deletes them there.
class ContextObjects {
 public:
  ContextObjects() = default;
  // Runs with the owning context current, or with none at all when that could not be had: then
  // the deletions reach nothing, and the driver frees the objects with the context.
  virtual ~ContextObjects() = default;
  ContextObjects(const ContextObjects&) = delete;
  ContextObjects& operator=(const ContextObjects&) = delete;
};

class HiddenGLContext {
 public:
  // Null makes a plain context that shares with nothing; otherwise the new context shares its
  // objects with `shareWith`. On return the new context is current and the GL binding uses it.
  // Throws GLContextFault naming the step that failed; nothing made is left.
  explicit HiddenGLContext(HiddenGLContext* shareWith);
  // From any thread: the objects go with this context current on the calling thread, then the
  // context; the window thread then destroys the window and its class.
  virtual ~HiddenGLContext();
  HiddenGLContext(const HiddenGLContext&) = delete;
  HiddenGLContext& operator=(const HiddenGLContext&) = delete;

  void makeCurrent();

  HWND window() const { return window_; }
  HDC deviceContext() const { return deviceContext_; }
  HGLRC renderingContext() const { return renderingContext_; }
  const std::string& className() const { return className_; }

  // The objects kept in this context; null until given. Only the thread this context is current
  // on touches them, so they need no lock.
  ContextObjects* objects() const { return objects_.get(); }
  // Takes `objects`, made in this context; they are released before the context itself.
  void keepObjects(std::unique_ptr<ContextObjects> objects) { objects_ = std::move(objects); }

 private:
  void makeHiddenWindow();
  void releaseHiddenWindow();
  void choosePixelFormat();
  void makePlainContext();
  void makeSharingContext(HGLRC other);
  void release();
  void releaseObjects();

  HDC deviceContext_ = nullptr;
  HGLRC renderingContext_ = nullptr;
  HWND window_ = nullptr;
  std::string className_;
  bool classRegistered_ = false;
  std::unique_ptr<ContextObjects> objects_;
};

// Makes the shared context when there is none, under the table's lock; a new one is left current.
void createSharedContext();
HiddenGLContext* sharedContext();
// The calling thread's context, made on the thread's first call (with the shared context first,
// when there is none yet). The table is locked for the lookup and while contexts are made, never
// while a frame renders. Throws GLContextFault.
HiddenGLContext* threadContext();
// The calling thread's slot number, -1 before its first threadContext().
int32_t currentThreadSlot();
// Every thread's context, each releasing its objects first, then the shared one, then the window
// thread; whichever thread calls it, no context of ours is current on it afterwards. The threads
// that rendered need not be running any more.
void destroyAllContexts();

}  // namespace Kestrix::Bevel
