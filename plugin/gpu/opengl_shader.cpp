/*
 * Builds a program from two shader sources lazily: use() compiles and links while there is none,
 * and records each declared uniform's location in locations_, at the same index as its name in
 * uniforms_. Setters find a name through location() and do nothing while program_ is 0. A failed
 * build prints the driver's log to standard output and leaves program_ at 0, so the next use()
 * tries again. useBuilt() turns that failure into a host fault. declaresUniform() reads the source
 * text to tell a uniform the compiler dropped from one that was never written.
 */
#include "plugin/gpu/opengl_shader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "plugin/common/host_error.h"
#include "plugin/gpu/gl_checks.h"

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

// Logs longer than 511 characters are cut short.
constexpr GLsizei kLogSize = 512;

void printShaderLog(GLuint shader, const char* tag) {
  char log[kLogSize] = {};
  GLsizei length = 0;
  // Asking for one byte less than the buffer, and clamping the reported length, keeps the
  // terminator inside the buffer whatever length the driver reports.
  glGetShaderInfoLog(shader, kLogSize - 1, &length, log);
  log[std::clamp<GLsizei>(length, 0, kLogSize - 1)] = '\0';
  std::printf("Shader %s error:\n%s\n", tag, log);
  std::fflush(stdout);
}

bool compile(GLuint shader, const std::string& source, const char* tag) {
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint status = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
  // GL_TRUE is 1, so any other status counts as a failed compile.
  if (status != 1) {
    printShaderLog(shader, tag);
    return false;
  }
  return true;
}

// The cast keeps negative char values, which std::isalnum must not be given, out of the call.
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether `text` declares a uniform `name` ("uniform <type> <name>" followed by ';' or '['),
// whichever of its variants compiles it.
bool declaresUniform(const std::string& text, const std::string& name) {
  // Every occurrence is tried. For name "gain" in "uniform float gain;": the characters on both
  // sides are not name characters, "uniform " comes before it on its line with no "//" ahead of
  // it, and ';' follows, so the result is true. "gainx" is skipped, and so is "// uniform float
  // gain;".
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    const size_t end = at + name.size();
    if (at == 0 || isNameChar(text[at - 1]) || (end < text.size() && isNameChar(text[end]))) {
      continue;
    }
    // Without an earlier newline, the line starts at 0.
    const size_t lineStart = text.rfind('\n', at);
    const std::string before =
        text.substr(lineStart == std::string::npos ? 0 : lineStart + 1,
                    at - (lineStart == std::string::npos ? 0 : lineStart + 1));
    const size_t keyword = before.find("uniform ");
    // find returns npos when there is no "//", and npos is never less than keyword.
    if (keyword == std::string::npos || before.find("//") < keyword) continue;
    size_t next = end;
    while (next < text.size() && text[next] == ' ') ++next;
    if (next < text.size() && (text[next] == ';' || text[next] == '[')) return true;
  }
  return false;
}

void reportProgramError(const char* message) {
  std::printf("Program error:\n%s\n", message);
  std::fflush(stdout);
}

}  // namespace

OpenglShader::OpenglShader(std::string vertexSource, std::string fragmentSource,
                           std::vector<std::string> uniforms)
    : vertexSource_(std::move(vertexSource)),
      fragmentSource_(std::move(fragmentSource)),
      uniforms_(std::move(uniforms)) {}

OpenglShader::~OpenglShader() {
  if (program_ != 0) glDeleteProgram(program_);
}

void OpenglShader::use() {
  if (program_ == 0) compileAndLink();
  glUseProgram(program_);
}

void OpenglShader::useBuilt() {
  use();
  if (program_ == 0) {
    throwHostFault(PF_Err_INTERNAL_STRUCT_DAMAGED,
                   "The GPU driver could not build one of the effect's shaders (its message is "
                   "on the host's standard output).");
  }
}

void OpenglShader::compileAndLink() {
  // Both shaders exist before either compiles, so a failed vertex compile still deletes the
  // fragment shader that was never compiled.
  const GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
  const GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
  // A failed build releases its shader and program objects: it is tried again on every use().
  if (!compile(vertex, vertexSource_, "vert") || !compile(fragment, fragmentSource_, "frag")) {
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // Attribute bindings only take effect at link time, so they come before glLinkProgram. They
  // match the indices 0 and 1 that the passes enable.
  glBindAttribLocation(program, 0, "position");
  glBindAttribLocation(program, 1, "input_uv");
  glLinkProgram(program);
  GLint status = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &status);
  // The shaders are detached and deleted whatever the link status. A linked program keeps its code
  // without them.
  glDetachShader(program, vertex);
  glDetachShader(program, fragment);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  if (status != 1) {
    char log[kLogSize] = {};
    GLsizei length = 0;
    glGetProgramInfoLog(program, kLogSize - 1, &length, log);
    log[std::clamp<GLsizei>(length, 0, kLogSize - 1)] = '\0';
    reportProgramError(log);
    glDeleteProgram(program);
    return;
  }
  // A driver may also refuse a program it linked (a test stands in for one here).
  if (buildRefused()) {
    reportProgramError("refused by the driver");
    glDeleteProgram(program);
    return;
  }
  // The locations are built aside, so that locations_ and program_ change together, and only on
  // success.
  std::vector<GLint> locations;
  locations.reserve(uniforms_.size());
  for (const std::string& name : uniforms_) {
    // GL gives -1 for a name with no active uniform.
    const GLint at = glGetUniformLocation(program, name.c_str());
    // Left out by the compiler where this variant does not use it, but declared in the text; a
    // name the text does not declare at all is the module's own fault.
    if (at == -1 && !declaresUniform(vertexSource_, name) &&
        !declaresUniform(fragmentSource_, name)) {
      reportProgramError(("no uniform \"" + name + "\" in the program's text").c_str());
      glDeleteProgram(program);
      return;
    }
    // -1 is kept, and the setters skip it.
    locations.push_back(at);
  }
  locations_ = std::move(locations);
  program_ = program;
}

GLint OpenglShader::location(const char* name) const {
  // Indices line up because compileAndLink pushes one location per name, in order. The setters
  // check program_ first, because before a build locations_ does not hold an entry for every name.
  for (size_t i = 0; i < uniforms_.size(); ++i) {
    if (uniforms_[i] == name) return locations_[i];
  }
  throwHostFault(PF_Err_INTERNAL_STRUCT_DAMAGED, std::string("The effect set the uniform \"") +
                                                     name +
                                                     "\", which its shader was not declared with.");
}

void OpenglShader::setFloat(const char* name, float value) {
  if (program_ == 0) return;
  const GLint at = location(name);
  if (at != -1) glUniform1f(at, value);
}

void OpenglShader::setInt(const char* name, int32_t value) {
  if (program_ == 0) return;
  const GLint at = location(name);
  if (at != -1) glUniform1i(at, value);
}

void OpenglShader::setVec2(const char* name, double x, double y) {
  // The doubles are narrowed to float, the precision the uniform holds.
  setVec2(name, static_cast<float>(x), static_cast<float>(y));
}

void OpenglShader::setVec2(const char* name, float x, float y) {
  if (program_ == 0) return;
  const GLint at = location(name);
  if (at != -1) glUniform2f(at, x, y);
}

void OpenglShader::setVec3(const char* name, float x, float y, float z) {
  if (program_ == 0) return;
  const GLint at = location(name);
  if (at != -1) glUniform3f(at, x, y, z);
}

void OpenglShader::setVec4(const char* name, const double (&value)[4]) {
  if (program_ == 0) return;
  const GLint at = location(name);
  if (at != -1) {
    glUniform4f(at, static_cast<float>(value[0]), static_cast<float>(value[1]),
                static_cast<float>(value[2]), static_cast<float>(value[3]));
  }
}

void OpenglShader::setTexture(const char* name, GLenum target, GLuint texture, int32_t unit) {
  if (program_ == 0) return;
  const GLint at = location(name);
  // The unit counts up from GL_TEXTURE0; unit 2 selects GL_TEXTURE0 + 2. The texture is bound even
  // when the uniform was dropped.
  glActiveTexture(static_cast<GLenum>(static_cast<unsigned>(GL_TEXTURE0) + unit));
  glBindTexture(target, texture);
  if (at != -1) glUniform1i(at, unit);
}

void OpenglShader::enableAttribute2(GLuint index, uintptr_t offset, GLsizei stride) {
  if (program_ == 0) return;
  glEnableVertexAttribArray(index);
  // With an array buffer bound, GL reads this pointer as a byte offset into that buffer. With
  // offset 8, reading starts two floats into each vertex.
  glVertexAttribPointer(index, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset));
}

void OpenglShader::enableAttribute3(GLuint index, uintptr_t offset, GLsizei stride) {
  if (program_ == 0) return;
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset));
}

void OpenglShader::disableAttribute(GLuint index) {
  if (program_ == 0) return;
  glDisableVertexAttribArray(index);
}

}  // namespace Kestrix::Bevel
