// The module through the host's smart render protocol: what pre-render asks for, the same image
// as Render for the same world, and every checkout checked in on every path, failures included.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "image_depth.h"
#include "tests/integration/artwork.h"
#include "tests/integration/renderer_fixture.h"
#if !defined(_WIN32)
#include "tests/support/gl_tracker.h"
#endif

namespace {

using ostra::cli::FloatImage;
using ostra::cli::FrameRenderer;
using ostra::cli::RgbaImage;
using ostra::hostsim::HostContext;
using ostra::hostsim::SmartRenderResult;
using ostra::hostsim::World;

class SmartRenderTest : public ostra::test::RendererTest {
 protected:
  // The artwork and a Map Layer at the depth of `format`, in the parameters as a host holds
  // them for a frame.
  void deliver(PF_PixelFormat format) {
    input_ = ostra::cli::toWorld(ostra::cli::toFloat(ostra::test::artwork(2)), format);
    mapLayer_ = ostra::cli::toWorld(ostra::cli::toFloat(ostra::test::artwork(4)), format);
    renderer().params().setInputLayer(&input_.def());
    ostra::hostsim::ParamValue layer;
    layer.layer = &mapLayer_.def();
    renderer().params().setValue(renderer().params().indexOf("Map Layer"), layer);
    set("Map Type=Custom Layer");
  }
  SmartRenderResult run(std::optional<PF_LRect> rect = std::nullopt) {
    testing::internal::CaptureStdout();
    SmartRenderResult result = renderer().host().smartRender().run(rect);
    testing::internal::GetCapturedStdout();
    return result;
  }

 private:
  World input_;
  World mapLayer_;
};

TEST_F(SmartRenderTest, PreRenderAsksForTheInputAroundTheOutputsAreaAndTheWholeMapLayer) {
  deliver(PF_PixelFormat_ARGB64);
  for (const PF_LRect area : {PF_LRect{0, 0, 128, 64}, PF_LRect{16, 8, 112, 40}}) {
    SCOPED_TRACE(std::to_string(area.left) + "," + std::to_string(area.top));
    const SmartRenderResult result = run(area);
    ASSERT_EQ(result.err(), PF_Err_NONE);
    ASSERT_EQ(result.layerRequests.size(), 2u);
    const auto& input = result.layerRequests[0];
    EXPECT_EQ(input.index, 0);
    // A pixel's bevel depends on the layer up to Bevel End (100 pixels) around it.
    EXPECT_LE(input.request.rect.left, area.left - 100);
    EXPECT_LE(input.request.rect.top, area.top - 100);
    EXPECT_GE(input.request.rect.right, area.right + 100);
    EXPECT_GE(input.request.rect.bottom, area.bottom + 100);
    EXPECT_EQ(input.request.channel_mask, PF_ChannelMask_ARGB) << "alpha holds the shape";
    const auto& map = result.layerRequests[1];
    EXPECT_EQ(map.index, renderer().params().indexOf("Map Layer"));
    EXPECT_EQ(map.result.result_rect.right, 64) << "all of the Map Layer";
    EXPECT_EQ(map.result.result_rect.bottom, 32);
    // The output covers what was asked for, no more.
    EXPECT_EQ(result.resultRect.left, area.left);
    EXPECT_EQ(result.resultRect.bottom, area.bottom);
    EXPECT_EQ(result.output.width(), area.right - area.left);
    EXPECT_EQ(result.output.height(), area.bottom - area.top);
    EXPECT_EQ(result.output.format(), PF_PixelFormat_ARGB64);
  }
}

// Only Custom Layer reads the Map Layer: under every other type pre-render does not ask for it,
// so that the host need not render it, and smart render checks out the input alone.
TEST_F(SmartRenderTest, TheMapLayerIsAskedForOnlyUnderCustomLayer) {
  deliver(PF_PixelFormat_ARGB32);
  for (const std::string type : {"Color", "Golden", "Cyber Punk", "Rainbow", "Custom Layer"}) {
    set("Map Type=" + type);
    const SmartRenderResult result = run();
    ASSERT_EQ(result.err(), PF_Err_NONE) << type;
    const bool custom = type == "Custom Layer";
    EXPECT_EQ(result.layerRequests.size(), custom ? 2u : 1u) << type;
    EXPECT_EQ(result.counts.checkouts, custom ? 2 : 1) << type;
    EXPECT_EQ(result.counts.checkins, result.counts.checkouts) << type;
  }
}

// The host cancels a frame the user no longer waits for: through the input's checkout, a
// parameter's, or the abort poll the module makes between its passes. Each way the frame ends
// with PF_Interrupt_CANCEL as it is, within one pass, leaving every checkout checked in, every
// texture it made deleted and the host's context current; the next frame is whole.
TEST_F(SmartRenderTest, ACancelledFrameReturnsTheCancelAndLeavesNothingBehind) {
  ostra::hostsim::Host& host = renderer().host();
  deliver(PF_PixelFormat_ARGB32);
  set("Smooth=4");
  set("Extrude=12");
  const SmartRenderResult clean = run();
  ASSERT_EQ(clean.err(), PF_Err_NONE);
  const int before = host.abortPolls();
  ASSERT_EQ(run().err(), PF_Err_NONE);
  const int polls = host.abortPolls() - before;
  // The upload, the seed, every flood step (at least five at the defaults), the blur, the side,
  // the surface, the conversion and the readback each start with a poll.
  EXPECT_GE(polls, 12);
#if !defined(_WIN32)
  ostra::test::GlTracker gl;
  const std::size_t textures = gl.liveTextures();
#endif
  const auto expectCancelled = [&](const SmartRenderResult& result) {
    EXPECT_EQ(result.err(), PF_Interrupt_CANCEL);
    EXPECT_EQ(result.counts.checkins, result.counts.checkouts);
    EXPECT_TRUE(result.hostContextCurrent);
    EXPECT_EQ(host.outstandingSuites(), 0);
    EXPECT_EQ(host.liveHandles(), 0);
    EXPECT_EQ(host.params().outstandingCheckouts(), 0);
#if !defined(_WIN32)
    EXPECT_EQ(gl.liveTextures(), textures);
#endif
  };
  for (int k = 0; k < polls; ++k) {
    SCOPED_TRACE("cancelled at poll " + std::to_string(k));
    const int start = host.abortPolls();
    host.raiseAbortAfter(k);
    const SmartRenderResult result = run();
    const int polled = host.abortPolls() - start;
    host.clearAbort();
    expectCancelled(result);
    EXPECT_EQ(polled, k + 1) << "the frame stops at the poll that cancels it";
    ASSERT_EQ(run().err(), PF_Err_NONE);
  }
  host.smartRender().failCheckout(0, PF_Interrupt_CANCEL);
  expectCancelled(run());
  host.smartRender().clearFailures();
  host.params().failCheckout(host.params().indexOf("Bevel End"), PF_Interrupt_CANCEL);
  expectCancelled(run());
  host.params().clearCheckoutFailures();

  const SmartRenderResult again = run();
  ASSERT_EQ(again.err(), PF_Err_NONE);
  EXPECT_EQ(again.output.toPacked(), clean.output.toPacked());
#if !defined(_WIN32)
  EXPECT_EQ(gl.errors(), std::vector<std::string>{});
#endif
}

TEST_F(SmartRenderTest, GivesTheImageRenderGivesForTheSameWorld) {
  const RgbaImage input = ostra::test::artwork(2);
  renderer().setMapLayer(ostra::test::artwork(4));
  const std::vector<std::vector<const char*>> looks = {
      {},
      {"Map Type=Custom Layer", "Bevel End=20"},
      {"Map Type=Cyber Punk", "Extrude=12", "Smooth=4", "Edge Feather=60"},
  };
  for (const PF_PixelFormat format : {PF_PixelFormat_ARGB32, PF_PixelFormat_ARGB64}) {
    for (std::size_t l = 0; l < looks.size(); ++l) {
      SCOPED_TRACE("look " + std::to_string(l) + " at " + std::to_string(format));
      renderer().params().resetValues();
      for (const char* assignment : looks[l]) set(assignment);
      renderer().setProtocol(FrameRenderer::Protocol::Render);
      const FloatImage plain = render(ostra::cli::toFloat(input), format);
      renderer().setProtocol(FrameRenderer::Protocol::SmartRender);
      const FloatImage smart = render(ostra::cli::toFloat(input), format);
      ASSERT_EQ(plain.width, smart.width);
      EXPECT_EQ(plain.rgba, smart.rgba);
    }
  }
}

// One way through the smart render, with what the host does differently on it.
struct Path {
  const char* name;
  PF_PixelFormat format;
  std::function<void(ostra::hostsim::Host&)> arrange;
  PF_Err expected;
  int checkouts;  // what the host hands out before the way ends
};

TEST_F(SmartRenderTest, EveryCheckoutIsCheckedInOnEveryPathAndTheHostsContextComesBack) {
  using ostra::hostsim::Host;
  const Path paths[] = {
      {"8-bit", PF_PixelFormat_ARGB32, [](Host&) {}, PF_Err_NONE, 2},
      {"16-bit", PF_PixelFormat_ARGB64, [](Host&) {}, PF_Err_NONE, 2},
      {"float", PF_PixelFormat_ARGB128, [](Host&) {}, PF_Err_NONE, 2},
      {"input refused", PF_PixelFormat_ARGB128,
       [](Host& h) { h.smartRender().failCheckout(0, PF_Err_OUT_OF_MEMORY); }, PF_Err_OUT_OF_MEMORY,
       0},
      {"Map Layer refused", PF_PixelFormat_ARGB64,
       [](Host& h) { h.smartRender().failCheckout(1, PF_Err_INTERNAL_STRUCT_DAMAGED); },
       PF_Err_BAD_CALLBACK_PARAM, 1},
      {"output refused", PF_PixelFormat_ARGB128,
       [](Host& h) { h.smartRender().failOutput(PF_Err_OUT_OF_MEMORY); }, PF_Err_OUT_OF_MEMORY, 2},
      {"World Suite refused", PF_PixelFormat_ARGB64, [](Host& h) { h.refuseSuite(kPFWorldSuite); },
       PF_Err_BAD_CALLBACK_PARAM, 2},
      {"Pixel Data Suite refused", PF_PixelFormat_ARGB128,
       [](Host& h) { h.refuseSuite(kPFPixelDataSuite); }, PF_Err_BAD_CALLBACK_PARAM, 2},
      {"16-bit rows refused", PF_PixelFormat_ARGB64,
       [](Host& h) { h.failPixelData(PF_Err_OUT_OF_MEMORY); }, PF_Err_OUT_OF_MEMORY, 2},
      {"Handle Suite refused", PF_PixelFormat_ARGB128,
       [](Host& h) { h.refuseSuite(kPFHandleSuite); }, PF_Err_BAD_CALLBACK_PARAM, 2},
  };
  Host& host = renderer().host();
  deliver(PF_PixelFormat_ARGB32);
  run();  // the programs and the thread's context, made once
#if !defined(_WIN32)
  ostra::test::GlTracker gl;
#endif
  for (const Path& path : paths) {
    for (const HostContext mode : {HostContext::Own, HostContext::None}) {
      SCOPED_TRACE(std::string(path.name) + (mode == HostContext::Own ? ", own" : ", none") +
                   " current");
      deliver(path.format);
      // A frame of this depth first: the textures the frame keeps for the next one of its size
      // and depth are made there, and the path must leave no other.
      ASSERT_EQ(run().err(), PF_Err_NONE);
#if !defined(_WIN32)
      const std::size_t textures = gl.liveTextures();
#endif
      host.setHostContext(mode);
      path.arrange(host);
      const SmartRenderResult result = run();
      host.smartRender().clearFailures();
      for (const char* suite : {kPFWorldSuite, kPFPixelDataSuite, kPFHandleSuite}) {
        host.refuseSuite(suite, false);
      }
      host.failPixelData(PF_Err_NONE, 1 << 30);  // disarmed
      std::printf("%-24s %-5s error %3d: %d checked out, %d checked in, %d refused\n", path.name,
                  mode == HostContext::Own ? "own" : "none", result.err(), result.counts.checkouts,
                  result.counts.checkins, result.counts.refusedCheckouts);
      EXPECT_EQ(result.err(), path.expected);
      EXPECT_EQ(result.counts.checkouts, path.checkouts);
      EXPECT_EQ(result.counts.checkins, result.counts.checkouts);
      EXPECT_EQ(result.counts.strayCheckins, 0);
      EXPECT_TRUE(result.hostContextCurrent);
      EXPECT_EQ(host.outstandingSuites(), 0);
      EXPECT_EQ(host.liveHandles(), 0);
#if !defined(_WIN32)
      EXPECT_EQ(gl.liveTextures(), textures) << "the frame's textures go on every path";
#endif
    }
  }
  host.setHostContext(HostContext::Own);
#if !defined(_WIN32)
  EXPECT_EQ(gl.errors(), std::vector<std::string>{}) << "at every depth, on every path";
#endif
}

}  // namespace
