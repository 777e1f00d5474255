#include "plugin/gpu/render_frame.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <new>

#include "plugin/common/host_error.h"
#include "plugin/gpu/gl_checks.h"
#include "plugin/gpu/texture_filters.h"

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

// Zero bytes to start a texture with. A size that cannot be allocated is the host's
// out-of-memory error, not a crash.
std::unique_ptr<uint8_t[]> zeroedStaging(double width, double height) {
  const double bytes = width * height * 4.0;
  if (!(bytes >= 0.0) || bytes > static_cast<double>(std::numeric_limits<size_t>::max() / 2)) {
    throwHostError(PF_Err_OUT_OF_MEMORY);
  }
  std::unique_ptr<uint8_t[]> staging(new (std::nothrow) uint8_t[static_cast<size_t>(bytes)]());
  if (!staging && bytes > 0.0) throwHostError(PF_Err_OUT_OF_MEMORY);
  return staging;
}

// Render targets hold premultiplied colour in the format the world's depth asks (half floats
// for 8 bits, full floats beyond). One sample a pixel: every pass is one full-screen quad whose
// samples would all get the same value, and the surface antialiases its edges itself.

}  // namespace

RenderFrame::RenderFrame() : finalConversionPass_(std::make_unique<FinalConversionPass>()) {}

RenderFrame::~RenderFrame() { releaseGpuObjects(); }

void RenderFrame::releaseFramebuffers() {
  outputFramebuffer_.reset();
  targetFramebuffer_.reset();
  renderTextureFramebuffer_.reset();
}

void RenderFrame::releaseTargets() {
  outputRenderbuffer_.reset();
  releaseStencil();
  targets_.clear();
  spareTarget_.reset();
  input_.reset();
  inputFormat_ = GL_NONE;
}

GLuint RenderFrame::inputTexture(GLenum internalFormat) {
  if (input_ && inputFormat_ == internalFormat) return input_.get();
  input_.reset();
  GlTexture texture = newTexture();
  glBindTexture(GL_TEXTURE_2D, texture.get());
  setLinearClampedFilters();
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width_, height_, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  checkAllocation("the layer's texture", pixels() * texelBytes(internalFormat));
  input_ = std::move(texture);
  inputFormat_ = internalFormat;
  return input_.get();
}

void RenderFrame::clearInputTexture() {
  if (!input_) return;
  GlFramebuffer framebuffer = newFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, input_.get(), 0);
  checkFramebuffer("the layer's texture");
  glViewport(0, 0, width_, height_);
  glDisable(GL_BLEND);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderFrame::resize(int32_t width, int32_t height, bool multisample,
                         const WorldFormat& format) {
  (void)multisample;
  if (width == width_ && height == height_ && &format == format_ && outputRenderbuffer_) {
    return;
  }
  releaseFramebuffers();
  releaseTargets();
  width_ = width;
  height_ = height;
  format_ = &format;
  outputFramebuffer_ = newFramebuffer();
  targetFramebuffer_ = newFramebuffer();
  GlRenderbuffer output = newRenderbuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, output.get());
  glRenderbufferStorage(GL_RENDERBUFFER, format_->outputFormat, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  checkAllocation("the output's renderbuffer", pixels() * texelBytes(format_->outputFormat));
  outputRenderbuffer_ = std::move(output);
}

void RenderFrame::beginFrame(bool withDepth, bool withStencil) {
  (void)withDepth;
  (void)withStencil;
  drawingToOutput_ = false;
  glDisable(GL_BLEND);
  pushTarget();
  glViewport(0, 0, width_, height_);
}

void RenderFrame::beginOutputFrame() {
  drawingToOutput_ = true;
  glDisable(GL_BLEND);
  bindOutput();
  checkFramebuffer("the frame's output");
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
}

void RenderFrame::bindOutput() {
  glBindFramebuffer(GL_FRAMEBUFFER, outputFramebuffer_.get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                            outputRenderbuffer_.get());
  glViewport(0, 0, width_, height_);
}

void RenderFrame::pushTarget() {
  GlTexture target = std::move(spareTarget_);
  const bool fresh = !target;
  if (fresh) {
    target = newTexture();
    glBindTexture(GL_TEXTURE_2D, target.get());
    setLinearClampedFilters();
    // No zeros to start with: the clear below writes every pixel.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format_->targetFormat), width_, height_, 0,
                 GL_RGBA, GL_HALF_FLOAT, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  // On the stack before anything can fail: discardTargets() then takes it back.
  targets_.push_back(std::move(target));
  if (fresh) checkAllocation("a render target", pixels() * texelBytes(format_->targetFormat));
  glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targets_.back().get(),
                         0);
  checkFramebuffer("a render target");
  glClearColor(0, 0, 0, 0);
  glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
}

GlTexture RenderFrame::createTexture(const double (&size)[2], bool linear, bool mipmap,
                                     GLenum internalFormat) {
  (void)linear;
  (void)mipmap;
  auto staging = zeroedStaging(size[0], size[1]);
  GlTexture texture = newTexture();
  glBindTexture(GL_TEXTURE_2D, texture.get());
  setLinearClampedFilters();
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), static_cast<GLsizei>(size[0]),
               static_cast<GLsizei>(size[1]), 0, GL_RGBA, GL_UNSIGNED_BYTE, staging.get());
  glBindTexture(GL_TEXTURE_2D, 0);
  const double bytes = size[0] * size[1] * texelBytes(internalFormat);
  checkAllocation("a map", bytes);
  mapBytes_[texture.get()] = bytes;
  return texture;
}

void RenderFrame::beginRenderToTexture(GLuint texture, const double (&size)[2], int32_t level,
                                       GLuint second, bool stencil) {
  renderTextureFramebuffer_ = newFramebuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, renderTextureFramebuffer_.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
  if (second != 0) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, second, level);
    const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, both);
  }
  if (stencil) attachStencil();
  checkFramebuffer("a map");
  // Not cleared: every pass drawn into a texture writes, blending off, every pixel a later pass
  // reads (a pass drawing only part of it clears the rest itself), so a clear would only be
  // overwritten, at the cost of a pass of its own on a software renderer.
  glViewport(0, 0, static_cast<GLsizei>(size[0]), static_cast<GLsizei>(size[1]));
}

void RenderFrame::endRenderToTexture() {
  unbindRenderTexture();
  if (!targets_.empty()) {
    checkFramebuffer("a render target");
  } else if (drawingToOutput_) {
    checkFramebuffer("the frame's output");
  }
}

void RenderFrame::unbindRenderTexture() {
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  renderTextureFramebuffer_.reset();
  if (targets_.empty()) {
    if (drawingToOutput_) bindOutput();
    return;
  }
  attachTopTarget();
  const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
  glDrawBuffers(1, &drawBuffer);
  glViewport(0, 0, width_, height_);
}

void RenderFrame::attachTopTarget() {
  glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targets_.back().get(),
                         0);
}

GlTexture RenderFrame::popTargetToTexture() {
  if (targets_.empty()) return GlTexture();
  // The target is the texture: single-sampled, it needs no resolve.
  GlTexture texture = std::move(targets_.back());
  glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  targets_.pop_back();
  if (!targets_.empty()) attachTopTarget();
  return texture;
}

void RenderFrame::attachStencil() {
  if (!stencilRenderbuffer_) {
    GlRenderbuffer stencil = newRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, stencil.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    checkAllocation("the frame's stencil", pixels());
    stencilRenderbuffer_ = std::move(stencil);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            stencilRenderbuffer_.get());
}

void RenderFrame::releaseStencil() {
  if (!stencilRenderbuffer_) return;
  // Detached first: a framebuffer not bound would keep a deleted renderbuffer's storage alive.
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  for (const GLuint framebuffer : {outputFramebuffer_.get(), targetFramebuffer_.get()}) {
    if (framebuffer == 0) continue;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
  stencilRenderbuffer_.reset();
}

void RenderFrame::clearStencil() {
  attachStencil();
  checkFramebuffer("a framebuffer with the frame's stencil");
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
}

GLuint RenderFrame::popTargetToSpare() {
  GlTexture texture = popTargetToTexture();
  if (!texture) return 0;
  // Kept for the next frame rather than freed: at 3840 x 2160 a fresh target is 66 MB of pages
  // the system hands out anew, tens of thousands of page faults a frame. Kept before anything
  // that may throw, so that a failure leaves it owned.
  spareTarget_ = std::move(texture);
  return spareTarget_.get();
}

GLuint RenderFrame::beginOutputOver(float multiplier, const std::vector<PixelRect>& area) {
  const GLuint under = popTargetToSpare();
  if (under == 0) return 0;
  drawingToOutput_ = true;
  convertInto(under, multiplier, &area);
  if (stencilRenderbuffer_) {
    attachStencil();
    checkFramebuffer("the frame's output with its stencil");
  }
  return under;
}

void RenderFrame::convertInto(GLuint texture, float multiplier,
                              const std::vector<PixelRect>* area) {
  bindOutput();
  checkFramebuffer("the frame's output");
  glDisable(GL_BLEND);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  if (!finalConversionPass_) finalConversionPass_ = std::make_unique<FinalConversionPass>();
  finalConversionPass_->draw(texture, multiplier, format_->transparentBelow(), area, width_,
                             height_);
}

void RenderFrame::convertToOutput(float multiplier, const std::vector<PixelRect>* drawn) {
  if (drawingToOutput_ && targets_.empty()) return;
  const GLuint texture = popTargetToSpare();
  if (texture != 0) convertInto(texture, multiplier, drawn);
}

void RenderFrame::discardTargets(size_t depth) {
  // A pass that failed while drawing into a texture left its framebuffer bound. Nothing here
  // throws: it runs as a failure passes.
  if (renderTextureFramebuffer_) unbindRenderTexture();
  if (targets_.size() <= depth) return;
  while (targets_.size() > depth) {
    // The spare goes back to its place, so that a failed frame leaves what a converted one does.
    if (!spareTarget_) spareTarget_ = std::move(targets_.back());
    targets_.pop_back();
  }
  if (!targets_.empty()) attachTopTarget();
}

double RenderFrame::gpuBytes() {
  double bytes = 0;
  for (auto it = mapBytes_.begin(); it != mapBytes_.end();) {
    if (glIsTexture(it->first) == GL_FALSE) {
      it = mapBytes_.erase(it);
    } else {
      bytes += it->second;
      ++it;
    }
  }
  const double targets = static_cast<double>(targets_.size() + (spareTarget_ ? 1 : 0));
  if (targets > 0) bytes += targets * pixels() * texelBytes(format_->targetFormat);
  if (input_) bytes += pixels() * texelBytes(inputFormat_);
  if (outputRenderbuffer_) bytes += pixels() * texelBytes(format_->outputFormat);
  if (stencilRenderbuffer_) bytes += pixels();
  return bytes;
}

void RenderFrame::releaseGpuObjects() {
  releaseFramebuffers();
  releaseTargets();
  finalConversionPass_.reset();
}

}  // namespace Kestrix::Bevel
