// The plug-in's own OpenGL contexts: one shared context made at Global Setup and one context per
// rendering thread, each on a hidden window of its own, all sharing objects with the shared one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/win32.h"

namespace Kestrix::Bevel {

// Thrown when a context cannot be made; the code is always 1.
struct GLContextFault {
  int32_t code = 1;
};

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
  explicit HiddenGLContext(HiddenGLContext* shareWith);
  virtual ~HiddenGLContext();
  HiddenGLContext(const HiddenGLContext&) = delete;
  HiddenGLContext& operator=(const HiddenGLContext&) = delete;

  void makeCurrent();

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

void createSharedContext();
HiddenGLContext* sharedContext();
// The calling thread's context, made on the thread's first call. The table is locked for the
// lookup and while a context is made, never while a frame renders.
HiddenGLContext* threadContext();
// The calling thread's slot number, -1 before its first threadContext().
int32_t currentThreadSlot();
// Every thread's context, each releasing its objects first, then the shared one; whichever thread
// calls it, no context of ours is current on it afterwards.
void destroyAllContexts();

}  // namespace Kestrix::Bevel
