// OpenGL objects that own their names: each deletes its object when it goes (or is given
// another), on every path, a failure's included. Each must go while a context that can reach
// its object is current (a framebuffer or vertex array only in the context that made it).
// Move-only; a moved-from object owns nothing. Free of OpenGL headers (a name is an OpenGL
// GLuint), so that owners included by window-system code can hold them.
#pragma once

#include <cstdint>
#include <utility>

namespace Kestrix::Bevel {

namespace detail {
void deleteTexture(uint32_t name);
void deleteFramebuffer(uint32_t name);
void deleteRenderbuffer(uint32_t name);
void deleteBuffer(uint32_t name);
void deleteVertexArray(uint32_t name);
}  // namespace detail

template <void (*Delete)(uint32_t)>
class GlName {
 public:
  GlName() = default;
  // Takes `name` over; 0 owns nothing.
  explicit GlName(uint32_t name) : name_(name) {}
  ~GlName() { reset(); }
  GlName(GlName&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
  GlName& operator=(GlName&& other) noexcept {
    if (this != &other) reset(std::exchange(other.name_, 0));
    return *this;
  }
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;

  uint32_t get() const { return name_; }
  explicit operator bool() const { return name_ != 0; }
  // Gives the name up without deleting its object: the caller owns it now.
  uint32_t release() { return std::exchange(name_, 0); }
  // Deletes the object held, and holds `name` instead.
  void reset(uint32_t name = 0) {
    if (name_ != 0 && name_ != name) Delete(name_);
    name_ = name;
  }

 private:
  uint32_t name_ = 0;
};

using GlTexture = GlName<detail::deleteTexture>;
using GlFramebuffer = GlName<detail::deleteFramebuffer>;
using GlRenderbuffer = GlName<detail::deleteRenderbuffer>;
using GlBuffer = GlName<detail::deleteBuffer>;
using GlVertexArray = GlName<detail::deleteVertexArray>;

// New objects, each owned from the moment it exists.
GlTexture newTexture();
GlFramebuffer newFramebuffer();
GlRenderbuffer newRenderbuffer();
GlBuffer newBuffer();
GlVertexArray newVertexArray();

}  // namespace Kestrix::Bevel
