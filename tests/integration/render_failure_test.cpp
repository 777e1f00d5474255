// Render's error paths through the module: a host call that fails at each step a Render takes
// ends it with the code it documents, the host's context current again, and every GL object the
// frame made gone, the pushed render target included; the next frame is the same as before.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "frame_renderer.h"
#include "param_values.h"
#include "tests/integration/artwork.h"
#include "tests/support/gl_tracker.h"
#include "tests/support/platform_counts.h"

namespace {

using ostra::hostsim::CallResult;
using ostra::hostsim::Host;
using ostra::hostsim::World;

constexpr A_long kPadding = 12;

// Live GL objects of the module: what a failed frame must leave as it found it.
struct LiveCounts {
  std::size_t textures, framebuffers, renderbuffers, programs, vertexArrays, buffers;
  bool operator==(const LiveCounts&) const = default;
};

LiveCounts liveCounts(const ostra::test::GlTracker& gl) {
  return {gl.liveTextures(), gl.liveFramebuffers(), gl.liveRenderbuffers(),
          gl.livePrograms(), gl.liveVertexArrays(), gl.liveBuffers()};
}

std::ostream& operator<<(std::ostream& out, const LiveCounts& c) {
  return out << "textures " << c.textures << ", framebuffers " << c.framebuffers
             << ", renderbuffers " << c.renderbuffers << ", programs " << c.programs
             << ", vertex arrays " << c.vertexArrays << ", buffers " << c.buffers;
}

class RenderFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ostra::test::resetPlatform();
    testing::internal::CaptureStdout();
    renderer_ = std::make_unique<ostra::cli::FrameRenderer>(OSTRA_MODULE_PATH);
    testing::internal::GetCapturedStdout();
  }
  void TearDown() override {
    renderer_.reset();
    if (const auto live = ostra::test::liveContexts()) {
      EXPECT_EQ(*live, 0);
    }
    ostra::test::resetPlatform();
  }
  Host& host() { return renderer_->host(); }

  // One Render of `input`, with `mapLayer` as the Map Layer when given.
  CallResult render(World& input, World& output, World* mapLayer) {
    auto& params = host().params();
    ostra::hostsim::ParamValue layer;
    layer.layer = mapLayer != nullptr ? &mapLayer->def() : nullptr;
    params.setValue(params.indexOf("Map Layer"), layer);
    // Only the Custom Layer map reads the Map Layer.
    if (mapLayer != nullptr) ostra::cli::applyAssignment(params, "Map Type=Custom Layer");
    params.setInputLayer(&input.def());
    ostra::hostsim::ParamArray array = host().paramArray();
    testing::internal::CaptureStdout();
    const CallResult result = host().send(PF_Cmd_RENDER, array.data(), &output.def());
    testing::internal::GetCapturedStdout();
    params.setInputLayer(nullptr);
    return result;
  }

  // What a Render, failed or not, leaves the host: its context current, every suite, handle
  // (beyond the `handles` it had) and checkout given back, the output's row padding untouched,
  // no GL error and no call in the host's context.
  void expectHostLeftAsFound(const CallResult& result, World& output,
                             const ostra::test::GlTracker& gl, int handles) {
    EXPECT_TRUE(result.hostContextCurrent);
    EXPECT_EQ(host().outstandingSuites(), 0);
    EXPECT_EQ(host().liveHandles(), handles);
    EXPECT_EQ(host().params().outstandingCheckouts(), 0);
    EXPECT_TRUE(output.paddingIntact());
    EXPECT_EQ(gl.errors(), std::vector<std::string>{});
    EXPECT_EQ(gl.callsInWatchedContext(), std::vector<std::string>{});
  }

  std::unique_ptr<ostra::cli::FrameRenderer> renderer_;
};

struct FailureCase {
  const char* what;
  bool mapLayer;
  // Arms the failure; may also change parameters that the failure must keep from the frame.
  std::function<void(Host&)> arm;
  PF_Err expected;
};

TEST_F(RenderFailureTest, EachFailureReturnsItsCodeAndLeavesNothingBehind) {
#if defined(_WIN32)
  GTEST_SKIP() << "counting the module's GL objects needs its binding to be ours, one shared "
                  "library on Linux; the Windows module links its own copy";
#endif
  constexpr PF_Err kDamaged = PF_Err_INTERNAL_STRUCT_DAMAGED;
  const auto set = [](Host& host, const char* assignment) {
    ostra::cli::applyAssignment(host.params(), assignment);
  };
  // The order of a Render's pixel-data calls: the input's upload, then the Map Layer's, then one
  // per output row.
  const FailureCase cases[] = {
      // The host's memory ran out: it is told so, and may free some and try again.
      {"a refused handle allocation", false, [](Host& h) { h.failNextHandleAllocation(); },
       PF_Err_OUT_OF_MEMORY},
      {"a failed pixel-data call for the input", true,
       [](Host& h) { h.failPixelData(kDamaged, 0); }, PF_Err_BAD_CALLBACK_PARAM},
      {"a failed pixel-data call for the Map Layer", true,
       [](Host& h) { h.failPixelData(kDamaged, 1); }, PF_Err_BAD_CALLBACK_PARAM},
      {"a failed pixel-data call for the output", false,
       [](Host& h) { h.failPixelData(kDamaged, 1); }, PF_Err_BAD_CALLBACK_PARAM},
      // A checkout that fails is no error: the setting keeps the previous frame's value.
      {"a failed checkout of one parameter", false,
       [&](Host& h) {
         set(h, "L1 Intensity=150");
         h.params().failCheckout(h.params().indexOf("L1 Intensity"));
       },
       PF_Err_NONE},
      {"every checkout failing", false,
       [&](Host& h) {
         set(h, "Map Type=Golden");
         set(h, "Bevel End=30");
         h.params().failCheckout(-1);
       },
       PF_Err_NONE},
  };
  World input = ostra::cli::toWorld(ostra::test::artwork(4));
  World mapLayer = ostra::cli::toWorld(ostra::test::artwork(8));
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    host().params().resetValues();
    host().params().clearCheckoutFailures();
    World before(input.width(), input.height());
    ASSERT_EQ(render(input, before, c.mapLayer ? &mapLayer : nullptr).err, PF_Err_NONE);

    ostra::test::GlTracker gl;
    gl.watchContext(host().hostGLContext());
    const LiveCounts live = liveCounts(gl);
    const int handles = host().liveHandles();
    c.arm(host());
    World output(input.width(), input.height(), input.width() * 4 + kPadding);
    const CallResult result = render(input, output, c.mapLayer ? &mapLayer : nullptr);
    host().params().clearCheckoutFailures();

    EXPECT_EQ(result.err, c.expected);
    EXPECT_EQ(liveCounts(gl), live);
    expectHostLeftAsFound(result, output, gl, handles);
    if (c.expected == PF_Err_NONE) {
      EXPECT_EQ(output.toPacked(), before.toPacked()) << "the settings of the previous frame";
    }

    // Nothing of the failed frame shows in the next one.
    host().params().resetValues();
    World after(input.width(), input.height());
    ASSERT_EQ(render(input, after, c.mapLayer ? &mapLayer : nullptr).err, PF_Err_NONE);
    EXPECT_EQ(after.toPacked(), before.toPacked());
    EXPECT_EQ(liveCounts(gl), live);
  }
}

// A frame without one of its programs is not the frame asked for: it fails rather than hand the
// host an empty layer to keep. Refused at the frame's first program, before anything is drawn;
// inside the blur, while a pass draws into a texture; inside the side, while one does with the
// frame's target pushed. Each leaves no more than the same frame leaves when it succeeds, and the
// frame after it is the one a module that never failed draws.
TEST_F(RenderFailureTest, AProgramTheDriverRefusesFailsTheFrameAndTheNextIsWhole) {
#if defined(_WIN32)
  GTEST_SKIP() << "refusing the module's shaders needs its binding to be ours, one shared library "
                  "on Linux; the Windows module links its own copy";
#endif
  struct Step {
    const char* what;
    std::vector<const char*> sets;
    bool insidePass;  // refused while a pass draws into a texture of its own
  };
  const Step steps[] = {
      {"the first program", {"Smooth=0", "Extrude=0"}, false},
      {"the blur's program", {"Smooth=20"}, true},
      {"the side's programs, over the frame's target", {"Smooth=0", "Extrude=20"}, true},
  };
  const auto apply = [&](const Step& step) {
    for (const char* assignment : step.sets) {
      ostra::cli::applyAssignment(host().params(), assignment);
    }
  };
  World input = ostra::cli::toWorld(ostra::test::artwork(4));
  std::vector<std::vector<uint8_t>> expected;
  for (const Step& step : steps) {
    apply(step);
    World output(input.width(), input.height());
    ASSERT_EQ(render(input, output, nullptr).err, PF_Err_NONE);
    expected.push_back(output.toPacked());
  }
  // A fresh module, in which no program is built yet.
  renderer_.reset();
  ostra::test::resetPlatform();
  testing::internal::CaptureStdout();
  renderer_ = std::make_unique<ostra::cli::FrameRenderer>(OSTRA_MODULE_PATH);
  testing::internal::GetCapturedStdout();

  ostra::test::GlTracker gl;
  gl.watchContext(host().hostGLContext());
  const int handles = host().liveHandles();
  std::size_t framebuffers = 0;  // the frame's own, once its first frame has made them
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].what);
    apply(steps[i]);
    gl.refuseShaders(true);
    World output(input.width(), input.height(), input.width() * 4 + kPadding);
    const CallResult result = render(input, output, nullptr);
    const int framebuffersAtRefusal = gl.framebuffersAtRefusal();
    gl.refuseShaders(false);
    EXPECT_EQ(result.err, PF_Err_INTERNAL_STRUCT_DAMAGED);
    expectHostLeftAsFound(result, output, gl, handles);
    const LiveCounts failed = liveCounts(gl);
    if (i == 0) {
      EXPECT_EQ(failed.programs, 0u);
      EXPECT_EQ(gl.liveShaders(), 0u);
    } else {
      if (steps[i].insidePass) {
        EXPECT_EQ(framebuffersAtRefusal, static_cast<int>(framebuffers) + 1);
      }
      EXPECT_EQ(failed.framebuffers, framebuffers);
    }

    World after(input.width(), input.height());
    EXPECT_EQ(render(input, after, nullptr).err, PF_Err_NONE);
    const LiveCounts done = liveCounts(gl);
    if (i == 0) framebuffers = done.framebuffers;
    EXPECT_EQ(done.framebuffers, framebuffers);
    // No kind of object more than the same frame holds once done: the failed one stopped sooner.
    EXPECT_LE(failed.textures, done.textures);
    EXPECT_LE(failed.renderbuffers, done.renderbuffers);
    EXPECT_LT(failed.programs, done.programs);
    EXPECT_LE(failed.vertexArrays, done.vertexArrays);
    EXPECT_LE(failed.buffers, done.buffers);
    EXPECT_EQ(after.toPacked(), expected[i]);
  }
}

}  // namespace
