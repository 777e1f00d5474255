// The generated blur on llvmpipe: every size builds, the two passes match a direct convolution
// with clamp-to-edge (red and green; blue repeats red, alpha is 1), and the programs are rebuilt
// only when the rounded size changes. The map's odd height leaves the packed map's last texel
// one row.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "plugin/bevel/relief/blur_text.h"
#include "plugin/bevel/relief/gaussian_blur.h"
#include "plugin/gpu/fullscreen_quad.h"
#include "plugin/gpu/render_frame.h"
#include "tests/support/direct_blur.h"
#include "tests/support/gl_test_context.h"

using namespace gl33core;
using namespace Kestrix::Bevel;

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 61;
constexpr int kPixels = kWidth * kHeight;
constexpr double kView[2] = {kWidth, kHeight};

using Image = std::vector<std::array<float, 4>>;  // row-major, kWidth × kHeight

class GaussianBlurGLTest : public ostra::test::GLTestBase {
 protected:
  void TearDown() override {
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
    GLTestBase::TearDown();
  }

  void blur(GaussianBlur& blur, GLuint source, GLuint destination) {
    blur.run(executor(), kView, source, destination);
  }
};

GLuint upload(RenderFrame& frame, const Image& image, int width = kWidth, int height = kHeight) {
  const double size[2] = {static_cast<double>(width), static_cast<double>(height)};
  const GLuint texture = frame.createTexture(size, true, false).release();
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_FLOAT, image.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

Image readBack(GLuint texture, int width = kWidth, int height = kHeight) {
  Image image(static_cast<size_t>(width * height));
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_FLOAT, image.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  return image;
}

// What the blur gives `source`: red and green blurred directly, blue repeating red, alpha 1.
Image directConvolution(const Image& source, double sigma, int width = kWidth,
                        int height = kHeight) {
  std::vector<float> texels;
  for (const auto& texel : source) texels.insert(texels.end(), texel.begin(), texel.begin() + 2);
  const std::vector<float> blurred = ostra::test::directBlur(texels, width, height, 2, sigma);
  Image out(source.size());
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = {blurred[i * 2], blurred[i * 2 + 1], blurred[i * 2], 1.0f};
  }
  return out;
}

// Reports the worst texel with both values.
void expectClose(const Image& actual, const Image& expected, double tolerance) {
  double worst = 0;
  int worstAt = 0;
  for (int i = 0; i < kPixels; ++i) {
    for (int c = 0; c < 4; ++c) {
      const double d = std::abs(actual[i][c] - expected[i][c]);
      if (d > worst) worst = d, worstAt = i;
    }
  }
  const auto& a = actual[worstAt];
  const auto& e = expected[worstAt];
  EXPECT_LE(worst, tolerance) << "worst texel (" << worstAt % kWidth << ", " << worstAt / kWidth
                              << "): got " << a[0] << " " << a[1] << " " << a[2] << " " << a[3]
                              << ", expected " << e[0] << " " << e[1] << " " << e[2] << " " << e[3];
}

}  // namespace

TEST_F(GaussianBlurGLTest, EveryBlurSizeBuildsOnTheDriver) {
  testing::internal::CaptureStdout();
  for (int sigma = 1; sigma <= 40; ++sigma) {
    GaussianBlur blur;
    blur.setSigma(sigma);
    for (const std::string& text : {blur.columnShaderText(), blur.rowShaderText()}) {
      OpenglShader shader(blurVertexShaderText(), text, {"source", "viewSize"});
      shader.use();
      EXPECT_NE(shader.program(), 0u) << "sigma " << sigma;
    }
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no shader or program error";
}

TEST_F(GaussianBlurGLTest, OneBrightTexelSpreadsAsTheDirectConvolution) {
  // Off centre, so that the wider blurs reach past two edges; one on an even row and one on an
  // odd row, the two halves of a packed texel; channels differ to catch swaps, and blue and
  // alpha, which the blur does not read, differ from what it writes.
  Image impulse(kPixels);
  impulse[22 * kWidth + 40] = {1.0f, 0.5f, 0.25f, 0.75f};
  impulse[45 * kWidth + 11] = {0.5f, -1.0f, 0.0f, 0.0f};
  const GLuint source = upload(frame(), impulse);
  const GLuint destination = upload(frame(), Image(kPixels));
  GaussianBlur gaussian;
  // One object, so each new size must reach the programs.
  const size_t texturesBefore = tracker().liveTextures();
  for (double sigma : {2.0, 7.0, 20.0}) {
    SCOPED_TRACE("sigma " + std::to_string(sigma));
    gaussian.setSigma(sigma);
    const size_t framebuffersBefore = tracker().liveFramebuffers();
    blur(gaussian, source, destination);
    EXPECT_EQ(tracker().liveTextures(), texturesBefore + 1)
        << "one intermediate texture, kept from run to run at one size";
    EXPECT_EQ(tracker().liveFramebuffers(), framebuffersBefore);
    // The wider blurs spread the texel thin (a peak of 4e-4 at σ 20), so the bound follows the
    // peak; llvmpipe's float filtering stays well inside it.
    Image expected = directConvolution(impulse, sigma);
    float peak = 0;
    for (const auto& texel : expected) peak = std::max(peak, texel[0]);
    Image actual = readBack(destination);
    for (int i = 0; i < kPixels; ++i) {
      ASSERT_EQ(actual[i][3], 1.0f) << "alpha at pixel " << i;
      actual[i][3] = expected[i][3] = 0.0f;
    }
    expectClose(actual, expected, 1e-3 * peak);
  }
  glDeleteTextures(1, &source);
  glDeleteTextures(1, &destination);
}

TEST_F(GaussianBlurGLTest, ConstantImageKeepsItsValueUpToTheCorners) {
  const Image ones(kPixels, {1.0f, 1.0f, 1.0f, 1.0f});
  const GLuint source = upload(frame(), ones);
  const GLuint destination = upload(frame(), Image(kPixels));
  GaussianBlur gaussian;
  for (double sigma : {7.0, 40.0}) {
    SCOPED_TRACE("sigma " + std::to_string(sigma));
    gaussian.setSigma(sigma);
    blur(gaussian, source, destination);
    expectClose(readBack(destination), ones, 1e-4);
  }
  glDeleteTextures(1, &source);
  glDeleteTextures(1, &destination);
}

// Drawn over areas, the passes read only what they wrote this run: the destination and the
// intermediate start full of 1e6 (as a map may hold the flood's far coordinates), and the tile
// row blurred (its rows, and the vertical pass's over the whole width) matches the direct
// convolution. 100 rows: where a coordinate rounds, a filtered read would weigh the unwritten
// packed row beside its own.
TEST_F(GaussianBlurGLTest, ABlurOverAreasReadsOnlyWhatItsPassesWrote) {
  constexpr int kTall = 100;
  const double view[2] = {kWidth, kTall};
  Image ramp(static_cast<size_t>(kWidth * kTall));
  for (int i = 0; i < kWidth * kTall; ++i) {
    ramp[static_cast<size_t>(i)] = {static_cast<float>(i % kWidth) / kWidth,
                                    -static_cast<float>(i / kWidth) / kTall, 0.0f, 1.0f};
  }
  const Image huge(ramp.size(), {1e6f, 1e6f, 1e6f, 1e6f});
  const GLuint source = upload(frame(), ramp, kWidth, kTall);
  const GLuint hugeSource = upload(frame(), huge, kWidth, kTall);
  const GLuint destination = upload(frame(), huge, kWidth, kTall);
  GaussianBlur gaussian;
  for (double sigma : {3.0, 7.0}) {
    SCOPED_TRACE("sigma " + std::to_string(sigma));
    gaussian.setSigma(sigma);
    // The whole map first, from the huge values: the kept intermediate holds them too.
    gaussian.run(executor(), view, hugeSource, destination);
    const std::vector<PixelRect> rows = {{0, 0, kWidth, 16}};
    gaussian.run(executor(), view, source, destination, 0, &rows, &rows);
    const Image actual = readBack(destination, kWidth, kTall);
    const Image expected = directConvolution(ramp, sigma, kWidth, kTall);
    double worst = 0;
    for (int i = 0; i < kWidth * 16; ++i) {
      for (int c = 0; c < 2; ++c) {
        const auto at = static_cast<size_t>(i);
        worst = std::max(worst, static_cast<double>(std::abs(actual[at][c] - expected[at][c])));
      }
    }
    EXPECT_LE(worst, 1e-5) << "the tile row against the direct convolution";
  }
  glDeleteTextures(1, &source);
  glDeleteTextures(1, &hugeSource);
  glDeleteTextures(1, &destination);
}

TEST_F(GaussianBlurGLTest, ProgramIsRebuiltOnlyForANewRoundedSize) {
  const Image empty(kPixels);
  const GLuint source = upload(frame(), empty);
  const GLuint destination = upload(frame(), empty);
  GaussianBlur gaussian;
  gaussian.setSigma(2.2);
  blur(gaussian, source, destination);
  const OpenglShader* first = gaussian.program();
  ASSERT_NE(first, nullptr);
  const GLuint name = first->program();
  EXPECT_NE(name, 0u);

  gaussian.setSigma(2.4);
  blur(gaussian, source, destination);
  EXPECT_EQ(gaussian.program(), first);
  EXPECT_EQ(gaussian.program()->program(), name);
  // Two passes a size, and the last pass, the same for every size.
  EXPECT_EQ(tracker().callsOf("glCreateProgram"), 3) << "2.2 and 2.4 both round to 2";

  gaussian.setSigma(1.4);
  blur(gaussian, source, destination);
  EXPECT_EQ(gaussian.sigma(), 1);
  EXPECT_EQ(tracker().callsOf("glCreateProgram"), 5);
  EXPECT_NE(gaussian.program(), first);

  // Back to 2, as dragging Smooth back and forth does: its program is kept.
  gaussian.setSigma(2);
  blur(gaussian, source, destination);
  EXPECT_EQ(gaussian.program(), first);
  EXPECT_EQ(tracker().callsOf("glCreateProgram"), 5);
  EXPECT_EQ(tracker().callsOf("glDeleteProgram"), 0);

  // Only the last sizes are kept: eight more push out the first.
  for (int size = 3; size <= 10; ++size) {
    gaussian.setSigma(size);
    blur(gaussian, source, destination);
  }
  EXPECT_EQ(tracker().callsOf("glCreateProgram"), 21) << "two passes a size";
  EXPECT_EQ(tracker().callsOf("glDeleteProgram"), 4) << "sizes 2 and 1, the oldest";
  glDeleteTextures(1, &source);
  glDeleteTextures(1, &destination);
}
