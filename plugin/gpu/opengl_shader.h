// A vertex and fragment shader pair, linked lazily into one program on first use. The uniforms
// its users set are declared with it and looked up once, when it is built: a declared name that
// the program's text does not declare fails the build, and setting a name not declared fails the
// frame, so that a misspelt uniform is a fault the tests meet rather than a silent no-op. Every
// pass draws with the attributes position and input_uv, at locations 0 and 1.
#pragma once

#include <glbinding/gl33core/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Kestrix::Bevel {

class OpenglShader {
 public:
  OpenglShader(std::string vertexSource, std::string fragmentSource,
               std::vector<std::string> uniforms);
  virtual ~OpenglShader();
  OpenglShader(const OpenglShader&) = delete;
  OpenglShader& operator=(const OpenglShader&) = delete;

  // Builds the program if there is none (a failed build is tried again), then makes it current.
  void use();
  // use(), for a pass that cannot do without its program: when there is none, throws a HostFault
  // (PF_Err_INTERNAL_STRUCT_DAMAGED) that tells the user, with the driver's message written as
  // use() writes it. A frame drawn without it is not the frame asked for, and a host told it was
  // done would keep it and show it.
  void useBuilt();
  void compileAndLink();

  // While there is no program, every operation below does nothing at all. A name must be one
  // the program was declared with.
  void setFloat(const char* name, float value);
  void setInt(const char* name, int32_t value);
  void setVec2(const char* name, double x, double y);
  void setVec2(const char* name, float x, float y);
  // Whole pixels: exact in a float up to 2^24.
  void setVec2(const char* name, const int32_t (&xy)[2]) {
    setVec2(name, static_cast<float>(xy[0]), static_cast<float>(xy[1]));
  }
  void setVec3(const char* name, float x, float y, float z);
  void setVec4(const char* name, const double (&value)[4]);
  void setTexture(const char* name, gl::GLenum target, gl::GLuint texture, int32_t unit);
  void enableAttribute2(gl::GLuint index, uintptr_t offset, gl::GLsizei stride);
  void enableAttribute3(gl::GLuint index, uintptr_t offset, gl::GLsizei stride);
  void disableAttribute(gl::GLuint index);

  gl::GLuint program() const { return program_; }
  const std::vector<std::string>& uniforms() const { return uniforms_; }

 private:
  // The declared uniform's location (-1 where the compiler left it out of this variant).
  gl::GLint location(const char* name) const;

  std::string vertexSource_;
  std::string fragmentSource_;
  std::vector<std::string> uniforms_;
  std::vector<gl::GLint> locations_;
  gl::GLuint program_ = 0;
};

}  // namespace Kestrix::Bevel
