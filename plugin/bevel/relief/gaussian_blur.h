// The smoothing blur of the height map: a separable Gaussian whose two passes are generated as
// text from the blur size, both drawing a fragment for two rows. The vertical pass shares each
// fetched row between two pixels and writes them packed into one texel; the horizontal pass
// reads the packed rows through the linear filter, each read standing for two taps of both
// pixels; a last pass writes them out a pixel a fragment. Red and green are blurred (the heights
// and their continuation below the edge); blue repeats red, and alpha is 1 (or the shape's).
#pragma once

#include <glbinding/gl33core/gl.h>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plugin/bevel/passes/pass.h"
#include "plugin/gpu/gl_objects.h"
#include "plugin/gpu/opengl_shader.h"
#include "plugin/gpu/pixel_rect.h"
#include "plugin/gpu/rect_geometry.h"

namespace Kestrix::Bevel {

class Executor;

inline constexpr PassDecl kBlurPass{"the blur of the heights", Pass::Blur};

// What a pixel of the blurred map reads around it: its sample radius along each axis.
Apron blurApron(int32_t radiusX, int32_t radiusY);

class GaussianBlur {
 public:
  GaussianBlur();
  // Deletes the kept intermediate texture: needs the context that ran the blur current, unless
  // it never ran.
  ~GaussianBlur();
  GaussianBlur(const GaussianBlur&) = delete;
  GaussianBlur& operator=(const GaussianBlur&) = delete;

  // Rounds x (halves away from zero); a new rounded size selects its program, built at the next
  // run unless an earlier size built it (the kKeptPrograms sizes used last are kept).
  void setSigma(double x) { setSigma(x, x); }
  // One size along x (the horizontal pass) and another along y (the vertical one), each rounded
  // as above; a size below 1 blurs nothing along its axis.
  void setSigma(double x, double y);
  // Vertical then horizontal pass from `source` into `destination`, two RGBA32F textures of
  // viewSize (not the same), drawn by `executor`. The vertical pass writes its packed rows into
  // the lower rows of
  // `destination`, the horizontal pass into `intermediate` when given (RGBA32F of
  // packedSize(viewSize)), else into a texture the blur keeps. Given `shape`, the result is kept
  // inside the shape of that unblurred height map (see blur_unpack.frag.glsl). Given `firstArea`
  // and `secondArea` (in the map's pixels), the vertical pass draws only the rows of the first,
  // the others only the second (each pixel reads by its own position, so it blurs as it would
  // in the whole quad); what `destination` holds elsewhere is undefined.
  void run(Executor& executor, const double (&viewSize)[2], gl::GLuint source,
           gl::GLuint destination, gl::GLuint intermediate = 0,
           const std::vector<PixelRect>* firstArea = nullptr,
           const std::vector<PixelRect>* secondArea = nullptr, gl::GLuint shape = 0);

  std::string columnShaderText() const;
  std::string rowShaderText() const;

  // Along x; sampleRadiusY() and sigmaY() along y.
  int32_t sampleRadius() const { return sampleRadius_[0]; }
  int32_t sampleRadiusY() const { return sampleRadius_[1]; }
  double sigma() const { return sigma_[0]; }
  double sigmaY() const { return sigma_[1]; }
  // The vertical pass's program in use; null until the first run.
  const OpenglShader* program() const {
    return program_ == nullptr ? nullptr : program_->column.get();
  }

 private:
  // Dragging Smooth runs through many sizes; the oldest program goes beyond this.
  static constexpr size_t kKeptPrograms = 8;

  struct Programs {
    std::unique_ptr<OpenglShader> column;
    std::unique_ptr<OpenglShader> row;
  };
  // Keyed by the sizes along x and y; least recently used first.
  std::vector<std::pair<std::pair<double, double>, std::unique_ptr<Programs>>> programs_;
  Programs* program_ = nullptr;
  // The last pass, of any size: plain, and keeping the heights inside a shape.
  std::unique_ptr<OpenglShader> unpack_;
  std::unique_ptr<OpenglShader> unpackInShape_;
  // The passes' areas when a run is given some.
  RectGeometry columnArea_;
  RectGeometry rowArea_;
  RectGeometry unpackArea_;
  // The horizontal pass's packed rows, kept for the next run of the same size.
  GlTexture intermediate_;
  double intermediateSize_[2] = {0, 0};
  int32_t sampleRadius_[2] = {6, 6};
  double sigma_[2] = {2, 2};
  bool dirty_ = true;
  double viewSize_[2] = {0, 0};
};

// The packed map of a map of `viewSize`: two rows a texel.
inline void packedSize(const double (&viewSize)[2], double (&packed)[2]) {
  packed[0] = viewSize[0];
  packed[1] = static_cast<double>((static_cast<int64_t>(viewSize[1]) + 1) / 2);
}

// n for sigma >= 1: where the normalised Gaussian falls to 1/256, rounded down, then up to even;
// 0 below 1.
int32_t blurSampleRadius(double sigma);

}  // namespace Kestrix::Bevel
