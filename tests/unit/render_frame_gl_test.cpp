// The frame's framebuffers, render targets, float textures and the final conversion.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "plugin/gpu/render_frame.h"
#include "tests/support/gl_read.h"
#include "tests/support/gl_test_context.h"

using namespace gl33core;
using Kestrix::Bevel::RenderFrame;

namespace {

class RenderFrameGLTest : public ostra::test::GLTestBase {};

// Fills the top render target's rectangle with one colour, as a pass would.
void paint(int x, int y, int w, int h, std::array<float, 4> c) {
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glClearColor(c[0], c[1], c[2], c[3]);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

std::vector<uint8_t> readOutput(int w, int h) {
  std::vector<uint8_t> bytes(static_cast<size_t>(w * h * 4));
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
  return bytes;
}

// A pass into a new size x size texture of the frame, filled with `c`; returns the texture and
// the viewport's width after the pass.
std::pair<GLuint, GLint> paintedTexture(RenderFrame& frame, int size, std::array<float, 4> c) {
  const double sizes[2] = {static_cast<double>(size), static_cast<double>(size)};
  const GLuint texture = frame.createTexture(sizes, true, false).release();
  frame.beginRenderToTexture(texture, sizes, 0);
  paint(0, 0, size, size, c);
  frame.endRenderToTexture();
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  return {texture, viewport[2]};
}

void emptyFrame(RenderFrame& frame, int w, int h) {
  frame.resize(w, h, true);
  frame.beginFrame(false, false);
  frame.convertToOutput(1.0f);
}

}  // namespace

// The targets hold premultiplied colour; the conversion moves alpha first and divides the colour
// by it. At an alpha of 3 levels the colour still comes out to the level, which 8-bit targets
// could not hold (0.0025 would be stored as 1/255 and come out as 100, not 64). An alpha that
// rounds to 0 gives four zeros, whatever colour it carried.
TEST_F(RenderFrameGLTest, ConversionMovesAlphaFirstAndDividesColourByIt) {
  testing::internal::CaptureStdout();
  frame().resize(4, 1, true);
  frame().beginFrame(false, false);
  paint(0, 0, 1, 1, {0.5f, 0.25f, 0.125f, 0.5f});
  paint(1, 0, 1, 1, {0.9f, 0.6f, 0.3f, 0.0f});
  const float faint = 3.0f / 255.0f;
  paint(2, 0, 1, 1, {0.25f * faint, 0.5f * faint, 0.75f * faint, faint});
  paint(3, 0, 1, 1, {0.0009f, 0.0009f, 0.0009f, 0.0009f});
  frame().convertToOutput(1.0f);
  const auto bytes = readOutput(4, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout().find("framebuffer incomplete"),
            std::string::npos)
      << "the target must be complete";
  // (0.5, 0.25, 0.125, 0.5) becomes (0.5, 1.0, 0.5, 0.25): A, R, G, B as bytes.
  const int expected[12] = {128, 255, 128, 64, 0, 0, 0, 0, 3, 64, 128, 191};
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(bytes[i], expected[i], i < 4 ? 1 : 0) << "byte " << i;
  for (int i = 12; i < 16; ++i) EXPECT_EQ(bytes[i], 0) << "alpha 0.0009 rounds to 0";
}

TEST_F(RenderFrameGLTest, FramebuffersAndTargetsAreMadeOncePerSize) {
  emptyFrame(frame(), 640, 480);
  EXPECT_EQ(tracker().framebuffersGenerated(), 2);
  const GLuint input = frame().inputTexture(GL_RGBA32F);
  EXPECT_EQ(tracker().liveTextures(), 2u) << "the converted target is kept, and the input";
  emptyFrame(frame(), 640, 480);
  EXPECT_EQ(tracker().framebuffersGenerated(), 2) << "same size reuses them";
  EXPECT_EQ(frame().inputTexture(GL_RGBA32F), input);
  EXPECT_EQ(tracker().liveTextures(), 2u) << "the kept target drew the second frame";
  emptyFrame(frame(), 320, 240);
  EXPECT_EQ(tracker().framebuffersGenerated(), 4);
  EXPECT_EQ(tracker().liveFramebuffers(), 2u) << "the old ones were deleted";
  EXPECT_EQ(tracker().liveTextures(), 1u) << "the old target and input went with the old size";
  GLint width = 0;
  glBindTexture(GL_TEXTURE_2D, frame().inputTexture(GL_RGBA32F));
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(width, 320) << "a new input at the new size";

  EXPECT_EQ(frame().targetCount(), 0u);
  EXPECT_EQ(tracker().liveRenderbuffers(), 1u) << "only the output renderbuffer remains";

  frame().releaseGpuObjects();
  EXPECT_EQ(tracker().liveFramebuffers(), 0u);
  EXPECT_EQ(tracker().liveRenderbuffers(), 0u);
  EXPECT_EQ(tracker().liveTextures(), 0u);
  EXPECT_EQ(tracker().liveVertexArrays(), 0u);
}

TEST_F(RenderFrameGLTest, CreatedTexturesStartAllZero) {
  const double size[2] = {3, 2};
  const GLuint texture = frame().createTexture(size, true, false).release();
  EXPECT_EQ(ostra::test::readTextureRgba(texture, 3, 2), std::vector<float>(24, 0.0f));
  glDeleteTextures(1, &texture);
}

TEST_F(RenderFrameGLTest, RenderToTextureDrawsIntoItAndRebindsTheTopTarget) {
  frame().resize(8, 8, true);
  frame().beginFrame(false, false);
  const auto [texture, viewportWidth] = paintedTexture(frame(), 4, {0.25f, 0.5f, 0.75f, 1.0f});
  EXPECT_EQ(viewportWidth, 8);
  EXPECT_EQ(tracker().liveFramebuffers(), 2u) << "the pass's framebuffer is gone";

  const auto texels = ostra::test::readTextureRgba(texture, 4, 4);
  EXPECT_FLOAT_EQ(texels[(1 * 4 + 1) * 4 + 1], 0.5f);
  glDeleteTextures(1, &texture);
  frame().convertToOutput(1.0f);
}

// A frame begun on the output draws into it, cleared of the frame before, again after a pass
// into a texture, and converts nothing: what was drawn is read back as it stands.
TEST_F(RenderFrameGLTest, AnOutputFrameDrawsStraightIntoTheClearedOutputAfterEveryPass) {
  frame().resize(4, 4, true);
  frame().beginFrame(false, false);
  paint(0, 0, 4, 4, {1.0f, 1.0f, 1.0f, 1.0f});
  frame().convertToOutput(1.0f);
  ASSERT_EQ(readOutput(4, 4)[0], 255) << "the frame before fills the output";

  frame().beginOutputFrame();
  const auto [texture, viewportWidth] = paintedTexture(frame(), 2, {0.5f, 0.5f, 0.5f, 0.5f});
  EXPECT_EQ(viewportWidth, 4);
  paint(1, 1, 2, 2, {0.2f, 0.4f, 0.6f, 0.8f});
  frame().convertToOutput(1.0f);
  EXPECT_EQ(frame().targetCount(), 0u);
  const auto bytes = readOutput(4, 4);
  const size_t drawn = (1 * 4 + 1) * 4;
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + drawn, bytes.begin() + drawn + 4),
            (std::vector<uint8_t>{51, 102, 153, 204}))
      << "neither reordered nor divided";
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), std::vector<uint8_t>(4, 0))
      << "cleared";
  EXPECT_FLOAT_EQ(ostra::test::readTextureRgba(texture, 2, 2)[0], 0.5f);
  glDeleteTextures(1, &texture);
}

// The stencil a frame marks in starts at 0 in each frame that asks for it, whatever the frame
// before marked, on the target and on the output alike; a frame that marks nothing lets it go,
// attached to neither framebuffer, so that its storage goes too.
TEST_F(RenderFrameGLTest, TheStencilStartsClearedAndGoesWithAFrameThatMarksNothing) {
  const auto stencilAt = [](int x, int y) {
    GLubyte value = 0;
    glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &value);
    return value;
  };
  const auto attachedStencil = [] {
    GLint name = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    return name;
  };
  frame().resize(4, 4, true);
  frame().beginFrame(false, false);
  frame().clearStencil();
  EXPECT_NE(attachedStencil(), 0);
  glEnable(GL_SCISSOR_TEST);
  glScissor(1, 1, 2, 2);
  glClearStencil(1);
  glClear(GL_STENCIL_BUFFER_BIT);
  glClearStencil(0);
  glDisable(GL_SCISSOR_TEST);
  ASSERT_EQ(stencilAt(1, 1), 1) << "marked";
  frame().convertToOutput(1.0f);

  frame().beginOutputFrame();
  frame().clearStencil();
  EXPECT_EQ(stencilAt(1, 1), 0) << "the frame before's mark";
  EXPECT_EQ(tracker().liveRenderbuffers(), 2u) << "the output's and one stencil";
  frame().releaseStencil();
  EXPECT_EQ(attachedStencil(), 0);
  EXPECT_EQ(tracker().liveRenderbuffers(), 1u);
  frame().convertToOutput(1.0f);
  frame().beginFrame(false, false);
  EXPECT_EQ(attachedStencil(), 0) << "the target's framebuffer still holds the stencil";
  frame().convertToOutput(1.0f);
  EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

TEST_F(RenderFrameGLTest, ReleasingAnUnusedFrameMakesNoGLCall) {
  const int before = tracker().calls();
  frame().releaseGpuObjects();
  EXPECT_EQ(tracker().calls(), before);
}

// Two threads draw at the same time, each with a frame of its own in its own context: neither
// sees the other's targets, and both give the bytes the frame of the shared context gives.
TEST_F(RenderFrameGLTest, FramesOfTwoThreadsDrawAtOnceAndGiveTheSameBytes) {
  const auto draw = [](RenderFrame& frame) {
    frame.resize(16, 8, true);
    frame.beginFrame(false, false);
    paint(2, 1, 9, 5, {0.2f, 0.4f, 0.6f, 0.8f});
    frame.convertToOutput(1.0f);
    return readOutput(16, 8);
  };
  const std::vector<uint8_t> alone = draw(frame());
  wglMakeCurrent(nullptr, nullptr);

  std::vector<uint8_t> results[2];
  std::atomic<int> ready{0};
  testing::internal::CaptureStdout();  // each thread's context prints its report
  std::vector<std::thread> threads;
  for (auto& result : results) {
    threads.emplace_back([&] {
      Kestrix::Bevel::threadContext()->makeCurrent();
      ready.fetch_add(1);
      while (ready.load() < 2) std::this_thread::yield();  // both contexts made, now both draw
      {
        RenderFrame own;
        for (int i = 0; i < 20; ++i) result = draw(own);
      }
      wglMakeCurrent(nullptr, nullptr);
    });
  }
  for (std::thread& thread : threads) thread.join();
  testing::internal::GetCapturedStdout();
  Kestrix::Bevel::sharedContext()->makeCurrent();

  EXPECT_NE(alone, std::vector<uint8_t>(alone.size(), 0)) << "something was drawn";
  EXPECT_EQ(results[0], alone);
  EXPECT_EQ(results[1], alone);
}
