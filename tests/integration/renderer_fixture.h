// A FrameRenderer with the module loaded and set up, for tests that render whole frames: the
// OpenGL reports kept out of the log, and no context left alive once the module is set down.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame_renderer.h"
#include "param_values.h"
#include "tests/support/platform_counts.h"

namespace ostra::test {

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetPlatform();
    testing::internal::CaptureStdout();
    renderer_ = std::make_unique<cli::FrameRenderer>(OSTRA_MODULE_PATH);
    report_ = testing::internal::GetCapturedStdout();
  }
  void TearDown() override {
    renderer_.reset();
    if (const auto live = liveContexts()) {
      EXPECT_EQ(*live, 0);
    }
    resetPlatform();
  }
  cli::FrameRenderer& renderer() { return *renderer_; }
  bool llvmpipe() const { return report_.find("llvmpipe") != std::string::npos; }

  void set(const std::string& assignment) { cli::applyAssignment(renderer().params(), assignment); }
  // A new thread's context prints its report; `printed` gets it.
  cli::RgbaImage render(const cli::RgbaImage& input, std::string* printed = nullptr) {
    testing::internal::CaptureStdout();
    cli::RgbaImage out = renderer().render(input);
    const std::string report = testing::internal::GetCapturedStdout();
    if (printed != nullptr) *printed = report;
    return out;
  }
  cli::FloatImage render(const cli::FloatImage& input, PF_PixelFormat format) {
    testing::internal::CaptureStdout();
    cli::FloatImage out = renderer().render(input, format);
    testing::internal::GetCapturedStdout();
    return out;
  }

 private:
  std::unique_ptr<cli::FrameRenderer> renderer_;
  std::string report_;
};

}  // namespace ostra::test
