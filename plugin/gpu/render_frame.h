// The frame a Render draws into, at the input layer's size: a stack of half-float colour targets,
// empty float textures, drawing into a texture, and the final conversion into the host's channel
// order. Each rendering thread has its own, in its own context: framebuffers and vertex
// arrays mean nothing in another context, and two Renders at once need two sets of targets.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "plugin/gpu/final_conversion_pass.h"
#include "plugin/gpu/gl_objects.h"
#include "plugin/gpu/world_format.h"

namespace Kestrix::Bevel {

class RenderFrame {
 public:
  RenderFrame();
  // Releases the GPU objects; needs the context the frame drew in current, unless it never drew.
  ~RenderFrame();
  RenderFrame(const RenderFrame&) = delete;
  RenderFrame& operator=(const RenderFrame&) = delete;

  // `format` is the depth of the worlds rendered: it gives the render targets and the output
  // renderbuffer their formats, and the final conversion its transparent alpha. A new one remakes
  // them. Targets have one sample a pixel whatever `multisample` says: the surface antialiases
  // its edges itself, and samples of a full-screen quad would all hold the same value.
  void resize(int32_t width, int32_t height, bool multisample,
              const WorldFormat& format = eightBitWorld());
  void beginFrame(bool withDepth, bool withStencil);
  // Instead of beginFrame, for a frame whose last pass draws straight into the output: binds the
  // output framebuffer, cleared to transparent, and binds it again after every pass drawn into a
  // texture. convertToOutput then has nothing to convert; the output stays bound for the readback.
  void beginOutputFrame();
  // A texture of `size` holding zeros, owned by the caller.
  GlTexture createTexture(const double (&size)[2], bool linear, bool mipmap,
                          gl::GLenum internalFormat = gl::GL_RGBA32F);
  // Draws into `texture` (and into `second` at colour attachment 1, of at least the same size,
  // when given), with a viewport of `size`; with `stencil`, through the frame's stencil (see
  // clearStencil), and `size` must be the frame's.
  void beginRenderToTexture(gl::GLuint texture, const double (&size)[2], int32_t level,
                            gl::GLuint second = 0, bool stencil = false);
  void endRenderToTexture();
  // The texture the input layer is uploaded into: the frame's size, `internalFormat`, contents
  // undefined until the upload. Kept from frame to frame while the size and format stay, so a
  // warm frame asks the driver for no fresh memory; the frame owns it.
  gl::GLuint inputTexture(gl::GLenum internalFormat);
  // Makes the input texture all zeros (transparent), on the GPU: an upload of only the layer's
  // rows that hold anything leaves the rest so.
  void clearInputTexture();
  // Gives the framebuffer bound, the top target's or the output's, a stencil of the frame's size
  // (kept between frames of one size), all 0: a pass may mark pixels in it for a later one to
  // draw only there.
  void clearStencil();
  // Lets the stencil go (8 MB at 3840 x 2160) for a frame that marks nothing.
  void releaseStencil();
  // Hands the top target over as a texture the caller owns.
  GlTexture popTargetToTexture();
  // For a frame whose last pass composites itself over the top target into the output: hands the
  // top target over as a texture to read (the frame keeps it, as the next frame's spare), binds
  // the output, cleared to transparent, with the frame's stencil as it stands when it has one,
  // and converts the target into it over `area`, where nothing will be drawn over it. Later
  // passes draw into the output; convertToOutput has nothing left to convert.
  gl::GLuint beginOutputOver(float multiplier, const std::vector<PixelRect>& area);
  // Converts the top target into the output framebuffer (left bound): all of it, or only the
  // `drawn` rectangles when given, where anything was drawn (the rest is transparent anyway).
  // After beginOutputFrame, leaves the output bound and converts nothing.
  void convertToOutput(float multiplier, const std::vector<PixelRect>* drawn = nullptr);
  // Deletes, unconverted, every target pushed since the stack held `depth` ones, after ending a
  // drawing into a texture that a failed pass left open.
  void discardTargets(size_t depth);
  void releaseGpuObjects();

  // What the frame asks between its passes whether the host has cancelled it: `check` throws
  // the host's code then. None by default.
  void setAbortCheck(std::function<void()> check) { abortCheck_ = std::move(check); }
  void pollAbort() const {
    if (abortCheck_) abortCheck_();
  }

  // Bytes of GPU memory the frame's objects and the live maps it made hold now, as allocated:
  // the memory a Render on this thread keeps, which a tiled frame keeps within its budget. A map
  // is counted until its name is deleted.
  double gpuBytes();

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  size_t targetCount() const { return targets_.size(); }

 private:
  void releaseFramebuffers();
  void releaseTargets();
  void pushTarget();
  // Pops the top target and keeps it as the spare (the one before deleted); 0 when none.
  gl::GLuint popTargetToSpare();
  // Binds the output, cleared to transparent, and converts `texture` into it: all of it, or only
  // `area` when given.
  void convertInto(gl::GLuint texture, float multiplier, const std::vector<PixelRect>* area);
  void attachTopTarget();
  // endRenderToTexture() without its check, for the way out of a failed frame.
  void unbindRenderTexture();
  // The frame's stencil, made at the first call, attached to the bound framebuffer.
  void attachStencil();
  void bindOutput();
  double pixels() const { return static_cast<double>(width_) * height_; }

  GlFramebuffer outputFramebuffer_;
  GlFramebuffer targetFramebuffer_;  // the top target's
  GlRenderbuffer outputRenderbuffer_;
  GlRenderbuffer stencilRenderbuffer_;      // once a frame asked for one
  GlFramebuffer renderTextureFramebuffer_;  // between beginRenderToTexture and its end
  bool drawingToOutput_ = false;            // since beginOutputFrame, until the next beginFrame
  const WorldFormat* format_ = &eightBitWorld();
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<GlTexture> targets_;
  // The last converted target, kept for the next frame's first push at the same size and format.
  GlTexture spareTarget_;
  GlTexture input_;
  gl::GLenum inputFormat_ = gl::GL_NONE;
  std::unique_ptr<FinalConversionPass> finalConversionPass_;
  std::function<void()> abortCheck_;
  // The maps createTexture made, by name, with their bytes; a name no longer a texture is gone.
  std::unordered_map<gl::GLuint, double> mapBytes_;
};

}  // namespace Kestrix::Bevel
