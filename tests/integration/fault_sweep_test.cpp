// Every failure a frame can meet, one at a time, as SQLite sweeps its allocations: for each look,
// the GPU checks a frame makes (every allocation, transfer and framebuffer bound for drawing) and
// the host's callbacks that can refuse it (suites, checkouts, handles, pixel data) are counted,
// then the frame is rendered once with the Nth of them failing, for every N. Each run returns the
// documented code with a message, or succeeds with exactly the clean image; gives the host back
// its context, every suite, handle and checkout; leaves no GL object beyond what a clean frame
// leaves; and the next clean frame equals a fresh module's, byte for byte.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame_renderer.h"
#include "image_depth.h"
#include "param_values.h"
#include "platform/control.h"
#include "tests/integration/artwork.h"
#include "tests/support/gl_tracker.h"
#include "tests/support/platform_counts.h"

namespace {

using ostra::hostsim::Host;
using ostra::hostsim::World;
using ostra::platform::GlCheck;

struct Look {
  const char* name;
  std::vector<const char*> sets;
  PF_PixelFormat format;
  bool smartRender;
  bool mapLayer;
};

// What one frame gave: its code, the message it asked the host to show, and its pixels.
struct Frame {
  PF_Err err = PF_Err_NONE;
  std::string message;
  bool hostContextCurrent = false;
  bool paddingIntact = false;
  std::vector<float> pixels;  // every channel, exactly as the output holds it
};

class FaultSweep {
 public:
  explicit FaultSweep(const Look& look) : look_(look) {
    testing::internal::CaptureStdout();
    renderer_ = std::make_unique<ostra::cli::FrameRenderer>(OSTRA_MODULE_PATH);
    testing::internal::GetCapturedStdout();
    for (const char* assignment : look.sets) {
      ostra::cli::applyAssignment(host().params(), assignment);
    }
    for (int size : {2, 4}) {
      inputs_.push_back(
          ostra::cli::toWorld(ostra::cli::toFloat(ostra::test::artwork(size)), look.format));
    }
    mapLayer_ = ostra::cli::toWorld(ostra::cli::toFloat(ostra::test::mapLayerImage()), look.format);
    if (look.mapLayer) {
      ostra::hostsim::ParamValue layer;
      layer.layer = &mapLayer_.def();
      host().params().setValue(host().params().indexOf("Map Layer"), layer);
    }
  }

  Host& host() { return renderer_->host(); }

  // One frame of input `which` (0: the larger, 1: the smaller), by the look's protocol.
  Frame render(int which) {
    World& input = inputs_[static_cast<size_t>(which)];
    host().params().setInputLayer(&input.def());
    Frame frame;
    // The module's reports of a new context and of a refused shader stay out of the log.
    struct Quiet {
      Quiet() { testing::internal::CaptureStdout(); }
      ~Quiet() { testing::internal::GetCapturedStdout(); }
    } quiet;
    if (look_.smartRender) {
      ostra::hostsim::SmartRenderResult result = host().smartRender().run();
      frame = {result.err(), result.message, result.hostContextCurrent, true,
               ostra::cli::floatFromWorld(result.output).rgba};
    } else {
      World output =
          World::withFormat(look_.format, input.width(), input.height(), input.def().rowbytes + 16);
      ostra::hostsim::ParamArray array = host().paramArray();
      const ostra::hostsim::CallResult result =
          host().send(PF_Cmd_RENDER, array.data(), &output.def());
      frame = {result.err, result.message, result.hostContextCurrent, output.paddingIntact(),
               ostra::cli::floatFromWorld(output).rgba};
    }
    host().params().setInputLayer(nullptr);
    return frame;
  }

 private:
  const Look& look_;
  std::unique_ptr<ostra::cli::FrameRenderer> renderer_;
  std::vector<World> inputs_;
  World mapLayer_;
};

struct Census {
  ostra::test::GlTracker::Census gl;
  int handles = 0;
};

const Look kLooks[] = {
    {"defaults", {}, PF_PixelFormat_ARGB32, false, false},
    {"Extrude 20 + Smooth 10", {"Extrude=20", "Smooth=10"}, PF_PixelFormat_ARGB32, false, false},
    {"Custom Layer", {"Map Type=Custom Layer"}, PF_PixelFormat_ARGB32, true, true},
    {"16-bit", {"Map Type=Golden", "Extrude=8"}, PF_PixelFormat_ARGB64, false, false},
    {"float through smart render", {"L1 Intensity=150"}, PF_PixelFormat_ARGB128, true, false},
};

class FaultSweepTest : public ::testing::TestWithParam<Look> {
 protected:
  void SetUp() override { ostra::test::resetPlatform(); }
  void TearDown() override {
    sweep_.reset();
    if (const auto live = ostra::test::liveContexts()) {
      EXPECT_EQ(*live, 0);
    }
    ostra::test::resetPlatform();
  }
  std::unique_ptr<FaultSweep> sweep_;
};

TEST_P(FaultSweepTest, EveryFailureOfAFrameEndsCleanly) {
  const Look& look = GetParam();
  sweep_ = std::make_unique<FaultSweep>(look);
  FaultSweep& sweep = *sweep_;
  Host& host = sweep.host();
  ostra::test::GlTracker gl;
  const auto census = [&] {
    ostra::test::GlTracker::Census live;
    live.framebuffers = gl.liveFramebuffers();
    live.vertexArrays = gl.liveVertexArrays();
    live.textures = gl.liveTextures();
    live.renderbuffers = gl.liveRenderbuffers();
    live.buffers = gl.liveBuffers();
    live.programs = gl.livePrograms();
    live.shaders = gl.liveShaders();
    return Census{live, host.liveHandles()};
  };

  // A fresh module's first frames: the smaller input first, so that the larger one's frame
  // below makes every object of its size anew.
  const Frame smaller = sweep.render(1);
  ASSERT_EQ(smaller.err, PF_Err_NONE) << smaller.message;
  ostra::platform::resetGlFaults();
  host.callbackFaults().clearLog();
  const Frame clean = sweep.render(0);
  ASSERT_EQ(clean.err, PF_Err_NONE) << clean.message;
  const Census afterClean = census();
  const std::vector<GlCheck> coldChecks = ostra::platform::glChecks();
  ostra::platform::resetGlFaults();
  ASSERT_EQ(sweep.render(0).pixels, clean.pixels);
  const std::vector<GlCheck> warmChecks = ostra::platform::glChecks();
  host.callbackFaults().clearLog();
  ASSERT_EQ(sweep.render(0).pixels, clean.pixels);
  const std::vector<std::string> callbacks = host.callbackFaults().log();

  int codes = 0, recovered = 0;
  // What every run must leave, failed or not.
  const auto expectLeftClean = [&](const Frame& frame, const std::string& what) {
    SCOPED_TRACE(what);
    if (frame.err == PF_Err_NONE) {
      EXPECT_EQ(frame.pixels, clean.pixels) << "a different image reported as success";
      ++recovered;
    } else {
      EXPECT_TRUE(frame.err == PF_Err_OUT_OF_MEMORY ||
                  frame.err == PF_Err_INTERNAL_STRUCT_DAMAGED ||
                  frame.err == PF_Err_BAD_CALLBACK_PARAM)
          << frame.err;
      ++codes;
    }
    EXPECT_TRUE(frame.hostContextCurrent);
    EXPECT_TRUE(frame.paddingIntact);
    EXPECT_EQ(host.outstandingSuites(), 0);
    EXPECT_EQ(host.params().outstandingCheckouts(), 0);
    const Census left = census();
    EXPECT_TRUE(left.gl.within(afterClean.gl))
        << left.gl.text() << " beyond " << afterClean.gl.text();
    EXPECT_EQ(left.handles, afterClean.handles);
    // The next clean frame is the fresh module's, and leaves what a clean frame leaves.
    const Frame next = sweep.render(0);
    EXPECT_EQ(next.err, PF_Err_NONE) << next.message;
    EXPECT_EQ(next.pixels, clean.pixels);
    EXPECT_TRUE(census().gl == afterClean.gl) << census().gl.text();
  };

  // The GPU's checks of a frame at a new size (every object of the size made anew), then of a
  // warm frame; each failing in turn with the fault its kind meets.
  for (const bool cold : {true, false}) {
    const std::vector<GlCheck>& checks = cold ? coldChecks : warmChecks;
    for (std::size_t n = 1; n <= checks.size(); ++n) {
      if (cold) {
        ASSERT_EQ(sweep.render(1).err, PF_Err_NONE);
      }
      ostra::platform::failGlCheck(static_cast<int64_t>(n));
      const Frame frame = sweep.render(0);
      ostra::platform::failGlCheck(0);
      // A GPU's refusal always says what it refused.
      if (frame.err != PF_Err_NONE) {
        EXPECT_FALSE(frame.message.empty()) << "check " << n;
      }
      expectLeftClean(frame, std::string(cold ? "cold" : "warm") + " GPU check " +
                                 std::to_string(n) + " of " + std::to_string(checks.size()));
    }
  }
  const int gpuCodes = codes, gpuRecovered = recovered;
  // The host's callbacks, each refusing in turn with the host's out-of-memory.
  for (std::size_t n = 1; n <= callbacks.size(); ++n) {
    host.callbackFaults().failNth(static_cast<int>(n), PF_Err_OUT_OF_MEMORY);
    const Frame frame = sweep.render(0);
    host.callbackFaults().failNth(0);
    expectLeftClean(frame, "host callback " + std::to_string(n) + " (" + callbacks[n - 1] + ")");
  }
  std::printf(
      "%-28s GPU checks: %zu cold, %zu warm (%d codes, %d recovered); host callbacks: "
      "%zu (%d codes, %d recovered)\n",
      look.name, coldChecks.size(), warmChecks.size(), gpuCodes, gpuRecovered, callbacks.size(),
      codes - gpuCodes, recovered - gpuRecovered);
  EXPECT_EQ(gl.errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Looks, FaultSweepTest, ::testing::ValuesIn(kLooks), [](const auto& look) {
  std::string name = look.param.name;
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

// A shader the driver will not build, at the first, a middle and the last build of a fresh
// module's first frame: the frame fails with the internal-error code and says so, gives
// everything back, and the next frame builds what is missing and is the clean one.
TEST_F(FaultSweepTest, AShaderTheDriverWillNotBuildFailsTheFrameWithAMessage) {
  const Look& look = kLooks[1];
  Frame clean;
  std::vector<std::size_t> builds;  // which checks of a fresh module's first frame are builds
  {
    ostra::platform::resetGlFaults();
    FaultSweep fresh(look);
    clean = fresh.render(0);
    ASSERT_EQ(clean.err, PF_Err_NONE);
    const std::vector<GlCheck> checks = ostra::platform::glChecks();
    for (std::size_t i = 0; i < checks.size(); ++i) {
      if (checks[i] == GlCheck::Build) builds.push_back(i + 1);
    }
  }
  ASSERT_GE(builds.size(), 3u);
  for (const std::size_t nth : {builds.front(), builds[builds.size() / 2], builds.back()}) {
    SCOPED_TRACE("check " + std::to_string(nth));
    ostra::platform::resetGlFaults();
    FaultSweep fresh(look);
    ostra::platform::failGlCheck(static_cast<int64_t>(nth));
    const Frame failed = fresh.render(0);
    ostra::platform::failGlCheck(0);
    EXPECT_EQ(failed.err, PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_NE(failed.message.find("shaders"), std::string::npos) << failed.message;
    EXPECT_TRUE(failed.hostContextCurrent);
    EXPECT_EQ(fresh.host().outstandingSuites(), 0);
    const Frame next = fresh.render(0);
    EXPECT_EQ(next.err, PF_Err_NONE);
    EXPECT_EQ(next.pixels, clean.pixels);
  }
}

}  // namespace
