// The smoothing blur of the height map: a separable Gaussian whose shader pair is generated as
// text from the blur size, using linear sampling so each read stands for two taps.
#pragma once

#include <glbinding/gl33core/gl.h>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plugin/gpu/opengl_shader.h"
#include "plugin/gpu/pixel_rect.h"

namespace Kestrix::Bevel {

class RenderFrame;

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
  void setSigma(double x);
  // Vertical then horizontal pass from `source` into `destination`, both of viewSize, drawn
  // through `frame` with the caller's vertex array and quad buffer (left bound afterwards). The
  // vertical pass goes into `intermediate` when given (of viewSize), else into a texture the
  // blur keeps. Given `firstArea` and `secondArea`, each pass draws only those rectangles (the
  // quad through the scissor, so that every pixel blurs as it would in the whole quad).
  void run(RenderFrame& frame, gl::GLuint vertexArray, gl::GLuint vertexBuffer,
           const double (&viewSize)[2], gl::GLuint source, gl::GLuint destination,
           gl::GLuint intermediate = 0, const std::vector<PixelRect>* firstArea = nullptr,
           const std::vector<PixelRect>* secondArea = nullptr);

  std::string vertexShaderText() const;
  std::string fragmentShaderText() const;

  int32_t sampleRadius() const { return sampleRadius_; }
  double sigma() const { return sigma_; }
  // The program in use; null until the first run.
  const OpenglShader* program() const { return program_; }

 private:
  // Dragging Smooth runs through many sizes; the oldest program goes beyond this.
  static constexpr size_t kKeptPrograms = 8;

  std::vector<std::pair<double, std::unique_ptr<OpenglShader>>>
      programs_;  // least recently used first
  OpenglShader* program_ = nullptr;
  // The vertical pass's result, kept for the next run of the same size.
  gl::GLuint intermediate_ = 0;
  double intermediateSize_[2] = {0, 0};
  int32_t sampleRadius_ = 6;
  double sigma_ = 2;
  double requestedSize_ = 2;
  bool dirty_ = true;
  double viewSize_[2] = {0, 0};
};

// n for sigma >= 1: where the normalised Gaussian falls to 1/256, rounded down, then up to even.
int32_t blurSampleRadius(double sigma);

}  // namespace Kestrix::Bevel
