/*
 * Times the floor reference: a full-screen copy of one RGBA32F texture into another of the frame's
 * size. Timing uses both a GL_TIME_ELAPSED query and the wall clock, and the median of each is
 * returned. It also reads the renderer's name. Both functions make the host's context current
 * through HostContextScope, and CopyPass owns each GL name the copy makes.
 */
#include "bench/copy_floor.h"

#include <glbinding/gl33core/gl.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "host_context_scope.h"

using namespace gl33core;

namespace ostra::cli {
namespace {

// One triangle from gl_VertexID alone: ids 0, 1, 2 give corners (0,0), (4,0), (0,4), which minus 1
// become (-1,-1), (3,-1), (-1,3). That triangle covers the whole viewport.
const char* const kVertex = R"(#version 330 core
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1));
  gl_Position = vec4(corner - 1.0, 0.0, 1.0);
})";
// Each fragment fetches the texel at its own pixel, so the copy is exact and involves no
// filtering.
const char* const kFragment = R"(#version 330 core
uniform sampler2D source;
out vec4 color;
void main() { color = texelFetch(source, ivec2(gl_FragCoord.xy), 0); })";

// Every name the pass made, released when it goes.
struct CopyPass {
  GLuint program = 0;
  GLuint textures[2] = {0, 0};
  GLuint framebuffer = 0;
  GLuint vertexArray = 0;
  GLuint query = 0;
  // GL ignores deleting name 0, so names an early throw left at 0 do no harm.
  ~CopyPass() {
    glDeleteQueries(1, &query);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(2, textures);
    glDeleteProgram(program);
  }
};

// On a failed compile the shader is deleted before the throw.
GLuint compile(GLenum type, const char* text) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    glDeleteShader(shader);
    throw std::runtime_error("the copy pass does not compile");
  }
  return shader;
}

// Sorts a copy and takes the upper middle: of 9 values, index 4. Empty input gives 0.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

}  // namespace

FloorTime measureCopyFloor(hostsim::Host& host, int width, int height, int repeats) {
  HostContextScope current(host);
  // Declared after the scope, pass is destroyed first, while the host's context is still current.
  CopyPass pass;
  const GLuint vertex = compile(GL_VERTEX_SHADER, kVertex);
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragment);
  pass.program = glCreateProgram();
  glAttachShader(pass.program, vertex);
  glAttachShader(pass.program, fragment);
  glLinkProgram(pass.program);
  // The shaders were attached, so GL frees them only with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = 0;
  glGetProgramiv(pass.program, GL_LINK_STATUS, &linked);
  if (!linked) throw std::runtime_error("the copy pass does not link");

  // Texture 0 is the source and texture 1 the target. Nearest filters keep a texture without
  // mipmaps complete, since the default minifying filter needs mipmaps.
  glGenTextures(2, pass.textures);
  for (GLuint texture : pass.textures) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GL_NEAREST));
    // Null data reserves storage without filling it; the copy's cost does not depend on the
    // values.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(GL_RGBA32F), width, height, 0, GL_RGBA,
                 GL_FLOAT, nullptr);
  }
  glGenFramebuffers(1, &pass.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, pass.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pass.textures[1], 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error("the copy pass's target is incomplete");
  }
  // A core profile draws only with a vertex array bound, even one with no buffers.
  glGenVertexArrays(1, &pass.vertexArray);
  glBindVertexArray(pass.vertexArray);
  glGenQueries(1, &pass.query);
  glViewport(0, 0, width, height);
  glUseProgram(pass.program);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, pass.textures[0]);
  glUniform1i(glGetUniformLocation(pass.program, "source"), 0);

  std::vector<double> gpu, wall;
  // Starting at -2 gives two untimed warm-up copies: repeats 9 means 11 draws with 9 kept.
  for (int i = -2; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    glBeginQuery(GL_TIME_ELAPSED, pass.query);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEndQuery(GL_TIME_ELAPSED);
    // glFinish makes the wall-clock time cover the GPU's work and leaves the query's result ready.
    glFinish();
    const auto end = std::chrono::steady_clock::now();
    GLuint64 nanoseconds = 0;
    // GL_QUERY_RESULT reports nanoseconds; times 1e-6 gives milliseconds.
    glGetQueryObjectui64v(pass.query, GL_QUERY_RESULT, &nanoseconds);
    if (i < 0) continue;
    gpu.push_back(static_cast<double>(nanoseconds) * 1e-6);
    wall.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  // The driver holds the last textures drawn with until it draws with others: one more copy
  // between 1 x 1 images lets the two full-size ones go (265 MB at 3840 x 2160), which would
  // otherwise count in every look's resident memory.
  for (GLuint texture : pass.textures) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(GL_RGBA32F), 1, 1, 0, GL_RGBA, GL_FLOAT,
                 nullptr);
  }
  glBindTexture(GL_TEXTURE_2D, pass.textures[0]);
  glViewport(0, 0, 1, 1);
  // The target is still texture 1, now 1 × 1, so this draw copies a single texel.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glFinish();
  // Unbinding leaves the host's context with nothing of the pass bound before CopyPass deletes its
  // names.
  glUseProgram(0);
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  return {median(gpu), median(wall)};
}

// The GL_RENDERER string, or "unknown" when glGetString returns null.
std::string hostRenderer(hostsim::Host& host) {
  HostContextScope current(host);
  const GLubyte* text = glGetString(GL_RENDERER);
  return text ? reinterpret_cast<const char*>(text) : "unknown";
}

}  // namespace ostra::cli
