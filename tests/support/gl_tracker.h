// Watches every GL call the code under test makes, through the binding's callbacks: counts the
// live framebuffers, renderbuffers, textures, vertex arrays, buffers, programs and shaders, the
// framebuffers generated, and records any GL error raised by a call and any float uniform set to
// NaN or infinity. Tests thus count objects instead of reading the code. Framebuffers and vertex
// arrays belong to one context each, so they are told apart by the context current at the call,
// and only a deletion in that context deletes them; the other objects are shared, and counted
// for the context that made them. Calls may come from several threads at once.
#pragma once

#include <glbinding/AbstractFunction.h>
#include <glbinding/Binding.h>
#include <glbinding/FunctionCall.h>
#include <glbinding/Value.h>
#include <glbinding/callbacks.h>
#include <glbinding/gl33core/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/win32.h"

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define OSTRA_TRACKER_UNSEEN 1
extern "C" {
void AnnotateIgnoreSyncBegin(const char* file, int line);
void AnnotateIgnoreSyncEnd(const char* file, int line);
void AnnotateIgnoreReadsBegin(const char* file, int line);
void AnnotateIgnoreReadsEnd(const char* file, int line);
void AnnotateIgnoreWritesBegin(const char* file, int line);
void AnnotateIgnoreWritesEnd(const char* file, int line);
}
#endif
#endif

namespace ostra::test {

class GlTracker {
 public:
  GlTracker() {
    instance() = this;
    // The masks belong to a binding context, set for the calling thread's: point this thread at
    // the one the module's binding keeps all its contexts under (0, which is also how glbinding
    // sees every EGL context), whether or not the module has made a context yet.
    glbinding::Binding::initialize(0, false, false);
    glbinding::Binding::useContext(0);
    glbinding::setCallbackMaskExcept(
        glbinding::CallbackMask::After | glbinding::CallbackMask::ParametersAndReturnValue,
        {"glGetError"});
    glbinding::setAfterCallback([](const glbinding::FunctionCall& call) {
      if (GlTracker* self = instance()) self->record(call);
    });
  }
  ~GlTracker() {
    glbinding::setCallbackMask(glbinding::CallbackMask::None);
    instance() = nullptr;
  }
  GlTracker(const GlTracker&) = delete;
  GlTracker& operator=(const GlTracker&) = delete;

 private:
  // Under ThreadSanitizer the watch stays out of its sight: its lock, taken at every GL call of
  // every thread, would otherwise order the watched threads' work and hide their races, so what
  // it does in here orders nothing and is not checked. The lock still guards its records.
  struct Unseen {
#if defined(OSTRA_TRACKER_UNSEEN)
    Unseen() {
      AnnotateIgnoreSyncBegin(__FILE__, __LINE__);
      AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
      AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
    }
    ~Unseen() {
      AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
      AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
      AnnotateIgnoreSyncEnd(__FILE__, __LINE__);
    }
#else
    Unseen() {}
    ~Unseen() {}
#endif
    Unseen(const Unseen&) = delete;
    Unseen& operator=(const Unseen&) = delete;
  };

  template <typename F>
  auto locked(F f) const {
    const Unseen unseen;
    std::lock_guard<std::mutex> lock(mutex_);
    return f();
  }

 public:
  size_t liveFramebuffers() const {
    return locked([&] { return framebuffers_.size(); });
  }
  size_t liveRenderbuffers() const {
    return locked([&] { return renderbuffers_.size(); });
  }
  size_t liveTextures() const {
    return locked([&] { return textures_.size(); });
  }
  // The names of the textures alive, in whichever context made them.
  std::vector<gl::GLuint> liveTextureNames() const {
    return locked([&] {
      std::vector<gl::GLuint> names;
      for (const ContextName& name : textures_) names.push_back(name.second);
      return names;
    });
  }
  size_t liveVertexArrays() const {
    return locked([&] { return vertexArrays_.size(); });
  }
  size_t liveBuffers() const {
    return locked([&] { return buffers_.size(); });
  }
  size_t livePrograms() const {
    return locked([&] { return programs_.size(); });
  }
  size_t liveShaders() const {
    return locked([&] { return shaders_.size(); });
  }
  int framebuffersGenerated() const {
    return locked([&] { return framebuffersGenerated_; });
  }
  int calls() const {
    return locked([&] { return calls_; });
  }
  int callsOf(const std::string& function) const {
    return locked([&] {
      auto it = byName_.find(function);
      return it == byName_.end() ? 0 : it->second;
    });
  }
  std::vector<std::string> errors() const {
    return locked([&] { return errors_; });
  }
  // Records every call made while `context` (or one of `contexts`) is current, such as a host's
  // own context, which the code under test must leave alone.
  void watchContext(const void* context) {
    locked([&] {
      watched_ = {context};
      return 0;
    });
  }
  void watchContexts(const std::vector<HGLRC>& contexts) {
    locked([&] {
      watched_.assign(contexts.begin(), contexts.end());
      return 0;
    });
  }
  std::vector<std::string> callsInWatchedContext() const {
    return locked([&] { return callsInWatched_; });
  }
  // "glUniform2f(location 3): nan, 1" for each float uniform given a value that is not finite.
  std::vector<std::string> nonFiniteUniforms() const {
    return locked([&] { return nonFiniteUniforms_; });
  }
  // What one context holds: its framebuffers and vertex arrays, and the shared objects it made.
  struct Census {
    std::size_t framebuffers = 0, vertexArrays = 0, textures = 0, renderbuffers = 0, buffers = 0,
                programs = 0, shaders = 0;
    auto tie() const {
      return std::tie(framebuffers, vertexArrays, textures, renderbuffers, buffers, programs,
                      shaders);
    }
    bool operator==(const Census& other) const { return tie() == other.tie(); }
    // No count above the other's.
    bool within(const Census& bound) const {
      return framebuffers <= bound.framebuffers && vertexArrays <= bound.vertexArrays &&
             textures <= bound.textures && renderbuffers <= bound.renderbuffers &&
             buffers <= bound.buffers && programs <= bound.programs && shaders <= bound.shaders;
    }
    std::string text() const {
      return "framebuffers " + std::to_string(framebuffers) + ", vertex arrays " +
             std::to_string(vertexArrays) + ", textures " + std::to_string(textures) +
             ", renderbuffers " + std::to_string(renderbuffers) + ", buffers " +
             std::to_string(buffers) + ", programs " + std::to_string(programs) + ", shaders " +
             std::to_string(shaders);
    }
  };
  Census census(const void* context) const {
    return locked([&] {
      const auto in = [context](const std::set<ContextName>& names) {
        std::size_t count = 0;
        for (const ContextName& name : names) count += name.first == context;
        return count;
      };
      return Census{in(framebuffers_), in(vertexArrays_), in(textures_), in(renderbuffers_),
                    in(buffers_),      in(programs_),     in(shaders_)};
    });
  }
  // Every context that has made an object still alive.
  std::set<const void*> contextsHoldingObjects() const {
    return locked([&] {
      std::set<const void*> contexts;
      for (const auto* names : {&framebuffers_, &vertexArrays_, &textures_, &renderbuffers_,
                                &buffers_, &programs_, &shaders_}) {
        for (const ContextName& name : *names) contexts.insert(name.first);
      }
      return contexts;
    });
  }
  // Every context a call was made in (null for a call with none current).
  std::set<const void*> contextsCalledIn() const {
    return locked([&] { return calledIn_; });
  }
  // The context current at the last call made on `thread`; null before any.
  const void* lastContextOn(std::thread::id thread) const {
    return locked([&] {
      const auto found = lastContext_.find(thread);
      return found == lastContext_.end() ? nullptr : found->second;
    });
  }
  // While on, every shader compiled reports that it failed, as a driver that rejects the
  // module's shaders would: what the code under test does without its programs.
  void refuseShaders(bool refuse) {
    locked([&] {
      refuseShaders_ = refuse;
      framebuffersAtRefusal_ = -1;
      return 0;
    });
  }
  // The framebuffers alive at the first compile refused since refuseShaders(true); -1 before.
  int framebuffersAtRefusal() const {
    return locked([&] { return framebuffersAtRefusal_; });
  }
  std::set<gl::GLuint> renderbuffers() const {
    return locked([&] {
      std::set<gl::GLuint> names;
      for (const ContextName& name : renderbuffers_) names.insert(name.second);
      return names;
    });
  }

 private:
  static GlTracker*& instance() {
    static GlTracker* current = nullptr;
    return current;
  }

  // The binding keeps a recorded value protected; a pointer to the member, taken in a derived
  // class, reads it legally.
  template <typename T>
  struct ValueReader : glbinding::Value<T> {
    static T read(const glbinding::AbstractValue* v) {
      constexpr auto member = &ValueReader::value;
      return static_cast<const glbinding::Value<T>*>(v)->*member;
    }
  };
  template <typename T>
  static T arg(const glbinding::FunctionCall& call, size_t i) {
    return ValueReader<T>::read(call.parameters[i]);
  }
  // A name with the context that made it: the one it belongs to for framebuffers and vertex
  // arrays.
  using ContextName = std::pair<const void*, gl::GLuint>;

  static void generated(const glbinding::FunctionCall& call, std::set<ContextName>& names,
                        const void* context) {
    const auto n = arg<gl::GLsizei>(call, 0);
    const gl::GLuint* ids = arg<gl::GLuint*>(call, 1);
    for (gl::GLsizei i = 0; i < n; ++i) names.insert({context, ids[i]});
  }
  // A shared object is deleted by its name in any context of its share group; a framebuffer or a
  // vertex array only in its own (`own` set).
  static void erase(std::set<ContextName>& names, const void* context, gl::GLuint name, bool own) {
    if (own) {
      names.erase({context, name});
      return;
    }
    std::erase_if(names, [name](const ContextName& entry) { return entry.second == name; });
  }
  static void deleted(const glbinding::FunctionCall& call, std::set<ContextName>& names,
                      const void* context, bool own) {
    const auto n = arg<gl::GLsizei>(call, 0);
    const gl::GLuint* ids = arg<const gl::GLuint*>(call, 1);
    for (gl::GLsizei i = 0; i < n; ++i) erase(names, context, ids[i], own);
  }

  void checkUniform(const std::string& name, const glbinding::FunctionCall& call) {
    std::string values;
    bool finite = true;
    for (size_t i = 1; i < call.parameters.size(); ++i) {
      const auto value = arg<gl::GLfloat>(call, i);
      finite = finite && std::isfinite(value);
      values += (i > 1 ? ", " : "") + std::to_string(value);
    }
    if (!finite) {
      nonFiniteUniforms_.push_back(name + "(location " + std::to_string(arg<gl::GLint>(call, 0)) +
                                   "): " + values);
    }
  }

  void record(const glbinding::FunctionCall& call) {
    const Unseen unseen;
    const std::string name = call.function->name();
    const gl::GLenum error = gl::glGetError();
    const void* context = wglGetCurrentContext();
    std::lock_guard<std::mutex> lock(mutex_);
    ++calls_;
    ++byName_[name];
    lastContext_[std::this_thread::get_id()] = context;
    calledIn_.insert(context);
    if (error != gl::GL_NO_ERROR) {
      errors_.push_back(name + ": error 0x" + std::to_string(static_cast<unsigned>(error)));
    }
    if (std::find(watched_.begin(), watched_.end(), context) != watched_.end()) {
      callsInWatched_.push_back(name);
    }
    if (name == "glCreateProgram" || name == "glCreateShader") {
      auto& names = name == "glCreateProgram" ? programs_ : shaders_;
      const auto created = ValueReader<gl::GLuint>::read(call.returnValue);
      if (created != 0) names.insert({context, created});
      return;
    }
    if (name == "glDeleteProgram" || name == "glDeleteShader") {
      auto& names = name == "glDeleteProgram" ? programs_ : shaders_;
      erase(names, context, arg<gl::GLuint>(call, 0), false);
      return;
    }
    if (refuseShaders_ && name == "glGetShaderiv" &&
        arg<gl::GLenum>(call, 1) == gl::GL_COMPILE_STATUS) {
      *arg<gl::GLint*>(call, 2) = 0;
      if (framebuffersAtRefusal_ < 0) {
        framebuffersAtRefusal_ = static_cast<int>(framebuffers_.size());
      }
      return;
    }
    if (name == "glUniform1f" || name == "glUniform2f" || name == "glUniform3f" ||
        name == "glUniform4f") {
      checkUniform(name, call);
      return;
    }
    if (call.parameters.size() < 2) return;
    if (name == "glGenFramebuffers") {
      generated(call, framebuffers_, context);
      framebuffersGenerated_ += arg<gl::GLsizei>(call, 0);
    } else if (name == "glDeleteFramebuffers") {
      deleted(call, framebuffers_, context, true);
    } else if (name == "glGenRenderbuffers") {
      generated(call, renderbuffers_, context);
    } else if (name == "glDeleteRenderbuffers") {
      deleted(call, renderbuffers_, context, false);
    } else if (name == "glGenTextures") {
      generated(call, textures_, context);
    } else if (name == "glDeleteTextures") {
      deleted(call, textures_, context, false);
    } else if (name == "glGenVertexArrays") {
      generated(call, vertexArrays_, context);
    } else if (name == "glDeleteVertexArrays") {
      deleted(call, vertexArrays_, context, true);
    } else if (name == "glGenBuffers") {
      generated(call, buffers_, context);
    } else if (name == "glDeleteBuffers") {
      deleted(call, buffers_, context, false);
    }
  }

  mutable std::mutex mutex_;
  std::set<ContextName> framebuffers_, vertexArrays_, renderbuffers_, textures_, buffers_,
      programs_, shaders_;
  bool refuseShaders_ = false;
  int framebuffersAtRefusal_ = -1;
  int framebuffersGenerated_ = 0;
  int calls_ = 0;
  std::map<std::string, int> byName_;
  std::vector<std::string> errors_;
  std::vector<std::string> nonFiniteUniforms_;
  std::vector<const void*> watched_;
  std::vector<std::string> callsInWatched_;
  std::map<std::thread::id, const void*> lastContext_;
  std::set<const void*> calledIn_;
};

}  // namespace ostra::test
