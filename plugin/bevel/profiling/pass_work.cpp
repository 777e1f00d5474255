/*
 * Estimates the work of a full-screen draw from what GL itself reports about the textures
 * involved. sizeOf and renderbufferSize read the width, height and internal format of a texture's
 * level 0 or of a renderbuffer, then restore the previous binding. drawOver adds up the sources'
 * bytes and passes the target's pixel count and bytes per texel to drawWork. textureDraw takes the
 * target by name, while boundTargetDraw finds it at colour 0 of the bound draw framebuffer. share
 * scales a result down to a part of its target.
 */
#include "plugin/bevel/profiling/pass_work.h"

#include "plugin/gpu/gl_checks.h"

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

struct TextureSize {
  double width = 0;
  double height = 0;
  GLenum format = GL_NONE;
};

TextureSize sizeOf(GLuint texture) {
  // Texture 0 gives zero width and height, so any byte or pixel count made from it is 0.
  if (texture == 0) return {};
  GLint previous = 0;
  // The query needs the texture bound to GL_TEXTURE_2D, so the binding it replaces is saved first.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  GLint width = 0, height = 0, format = 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
  // Restored so that a texture the caller bound for its own draw stays bound.
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  return {static_cast<double>(width), static_cast<double>(height), static_cast<GLenum>(format)};
}

}  // namespace

double textureBytes(GLuint texture) {
  const TextureSize size = sizeOf(texture);
  // For example, a 1024 x 512 texture whose format has 4 bytes per texel gives 2,097,152 bytes.
  return size.width * size.height * texelBytes(size.format);
}

GLuint boundTarget() {
  GLint type = 0, name = 0;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  // A renderbuffer, or nothing attached, gives 0, the same value as no texture.
  if (static_cast<GLenum>(type) != GL_TEXTURE) return 0;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
  return static_cast<GLuint>(name);
}

namespace {

// A draw over the whole of a target of `size`, every source read once.
PassWork drawOver(const TextureSize& size, std::initializer_list<GLuint> sources, double fetches,
                  double operations) {
  double sourceBytes = 0;
  // Each listed source adds its whole level 0 once, whatever `fetches` is; a texture listed twice
  // counts twice.
  for (GLuint source : sources) sourceBytes += textureBytes(source);
  // For example, a 1000 x 1000 target with 9 fetches and 4 bytes per texel gives 9,000,000 texels
  // and 4,000,000 bytes written.
  return drawWork(size.width * size.height, fetches, sourceBytes, texelBytes(size.format),
                  operations);
}

TextureSize renderbufferSize(GLuint renderbuffer) {
  GLint previous = 0, width = 0, height = 0, format = 0;
  glGetIntegerv(GL_RENDERBUFFER_BINDING, &previous);
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &format);
  glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previous));
  return {static_cast<double>(width), static_cast<double>(height), static_cast<GLenum>(format)};
}

}  // namespace

PassWork textureDraw(GLuint target, std::initializer_list<GLuint> sources, double fetches,
                     double operations) {
  return drawOver(sizeOf(target), sources, fetches, operations);
}

PassWork boundTargetDraw(std::initializer_list<GLuint> sources, double fetches, double operations) {
  GLint type = 0, name = 0;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
  const auto attached = static_cast<GLuint>(name);
  // Both attachment queries run before the type is checked; the name is used only by the two cases
  // below.
  switch (static_cast<GLenum>(type)) {
    case GL_TEXTURE:
      return drawOver(sizeOf(attached), sources, fetches, operations);
    case GL_RENDERBUFFER:
      return drawOver(renderbufferSize(attached), sources, fetches, operations);
    default:
      // Any other type, such as nothing attached, gives a zero size, so only the sources' bytes
      // count.
      return drawOver({}, sources, fetches, operations);
  }
}

PassWork share(const PassWork& work, double fraction) {
  // All four figures scale alike, the sources' bytes included. For example, share(work, 0.25)
  // gives the cost of a region holding a quarter of the target's pixels.
  return {work.texels * fraction, work.bytesRead * fraction, work.bytesWritten * fraction,
          work.operations * fraction};
}

}  // namespace Kestrix::Bevel
