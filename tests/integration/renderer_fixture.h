// A FrameRenderer with the module loaded and set up, for tests that render whole frames: the
// OpenGL reports kept out of the log, and no context left alive once the module is set down.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "frame_renderer.h"
#include "param_values.h"
#include "tests/integration/artwork.h"
#include "tests/integration/golden_looks.h"
#include "tests/support/platform_counts.h"

namespace ostra::test {

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetPlatform();
    testing::internal::CaptureStdout();
    renderer_ = std::make_unique<cli::FrameRenderer>(OSTRA_MODULE_PATH);
    testing::internal::GetCapturedStdout();
  }
  void TearDown() override {
    renderer_.reset();
    if (const auto live = liveContexts()) {
      EXPECT_EQ(*live, 0);
    }
    resetPlatform();
  }
  cli::FrameRenderer& renderer() { return *renderer_; }
  // Whether the module's contexts run on llvmpipe, from the report its first context printed;
  // a Render makes that context, so a pixel is rendered when nothing has been yet.
  bool llvmpipe() {
    if (report_.empty()) render(cli::RgbaImage{1, 1, {0, 0, 0, 0}});
    return report_.find("llvmpipe") != std::string::npos;
  }

  void set(const std::string& assignment) { cli::applyAssignment(renderer().params(), assignment); }
  // The parameters and Map Layer of a golden look, from the defaults.
  void useLook(const Look& l) {
    renderer().params().resetValues();
    renderer().setMapLayer(l.mapLayer ? std::optional(mapLayerImage()) : std::nullopt);
    for (const char* assignment : l.sets) set(assignment);
  }
  // A new thread's context prints its report; `printed` gets it.
  cli::RgbaImage render(const cli::RgbaImage& input, std::string* printed = nullptr) {
    testing::internal::CaptureStdout();
    cli::RgbaImage out;
    try {
      out = renderer().render(input);
    } catch (...) {
      // The capture ends here, or every later line of the test's run is swallowed.
      report_ += testing::internal::GetCapturedStdout();
      throw;
    }
    const std::string report = testing::internal::GetCapturedStdout();
    report_ += report;
    if (printed != nullptr) *printed = report;
    return out;
  }
  cli::FloatImage render(const cli::FloatImage& input, PF_PixelFormat format) {
    testing::internal::CaptureStdout();
    cli::FloatImage out;
    try {
      out = renderer().render(input, format);
    } catch (...) {
      report_ += testing::internal::GetCapturedStdout();
      throw;
    }
    report_ += testing::internal::GetCapturedStdout();
    return out;
  }

 private:
  std::unique_ptr<cli::FrameRenderer> renderer_;
  std::string report_;
};

}  // namespace ostra::test
