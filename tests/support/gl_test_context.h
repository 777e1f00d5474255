// A plug-in context for GL unit tests, made and destroyed around each test, with the context
// report kept out of the log, every GL call watched, and a render frame drawn in that context
// through an executor of its own.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "plugin/bevel/passes/executor.h"
#include "plugin/bevel/profiling/pass_timer.h"
#include "plugin/gpu/gl_context.h"
#include "plugin/gpu/quad_geometry.h"
#include "plugin/gpu/render_frame.h"
#include "tests/support/gl_tracker.h"

namespace ostra::test {

class GLTestBase : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::internal::CaptureStdout();
    Kestrix::Bevel::createSharedContext();
    testing::internal::GetCapturedStdout();
    tracker_ = std::make_unique<GlTracker>();
    frame_ = std::make_unique<Kestrix::Bevel::RenderFrame>();
    quad_ = std::make_unique<Kestrix::Bevel::QuadGeometry>();
    executor_ = std::make_unique<Kestrix::Bevel::Executor>(*frame_, timer_, *quad_);
  }
  void TearDown() override {
    EXPECT_EQ(tracker_->errors(), std::vector<std::string>{}) << "GL errors raised";
    tracker_.reset();
    // The frame's objects go in the context they were made in, before it goes.
    if (Kestrix::Bevel::HiddenGLContext* shared = Kestrix::Bevel::sharedContext()) {
      shared->makeCurrent();
    }
    executor_.reset();
    quad_.reset();
    frame_.reset();
    Kestrix::Bevel::destroyAllContexts();
  }
  GlTracker& tracker() { return *tracker_; }
  // A frame of the shared context, as a rendering thread has one of its own.
  Kestrix::Bevel::RenderFrame& frame() { return *frame_; }
  // The frame's passes run through this; its timer times them while a test asks.
  Kestrix::Bevel::Executor& executor() { return *executor_; }
  Kestrix::Bevel::PassTimer& timer() { return timer_; }

 private:
  std::unique_ptr<GlTracker> tracker_;
  std::unique_ptr<Kestrix::Bevel::RenderFrame> frame_;
  Kestrix::Bevel::PassTimer timer_;
  std::unique_ptr<Kestrix::Bevel::QuadGeometry> quad_;
  std::unique_ptr<Kestrix::Bevel::Executor> executor_;
};

}  // namespace ostra::test
