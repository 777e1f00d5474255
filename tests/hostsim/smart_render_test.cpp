// The smart render protocol as the host simulator runs it, against the fake effect, whose smart
// render copies its input: requests, pixel checkouts of the requested area, the output world,
// and the counts of checkouts, checkins, refusals and stray checkins.
#include "hostsim/smart_render.h"

#include <gtest/gtest.h>

#include "fake_module.h"
#include "hostsim/host.h"

namespace ostra::hostsim::test {
namespace {

TEST(SmartRender, HandsOutTheRequestedAreaAtTheInputsDepthAndCountsEveryCall) {
  FakeModule fake;
  Host host(fake.path());
  // An 8x6 ARGB64 layer whose pixel alpha is 1000*y + x, so each value names its coordinates:
  // (3,2) holds 2003.
  World input = World::withFormat(PF_PixelFormat_ARGB64, 8, 6, 72);
  for (A_long y = 0; y < 6; ++y) {
    for (A_long x = 0; x < 8; ++x) {
      const auto v = static_cast<A_u_short>(1000 * y + x);
      input.pixel<PF_Pixel16>(x, y) = {v, static_cast<A_u_short>(v + 1), 0, PF_MAX_CHAN16};
    }
  }
  host.params().setInputLayer(&input.def());
  // PF_LRect is left, top, right, bottom: columns 2 to 5 and rows 1 to 4, a 4x4 area.
  const SmartRenderResult result = host.smartRender().run(PF_LRect{2, 1, 6, 5});
  // The input def belongs to this stack-local World, so it is unhooked before the World is
  // destroyed.
  host.params().setInputLayer(nullptr);

  ASSERT_EQ(result.err(), PF_Err_NONE);
  EXPECT_TRUE(result.hostContextCurrent);
  ASSERT_EQ(result.layerRequests.size(), 1u);
  EXPECT_EQ(result.layerRequests[0].result.result_rect.right, 6);
  EXPECT_EQ(result.layerRequests[0].result.max_result_rect.right, 8) << "the whole layer";
  ASSERT_EQ(result.output.format(), PF_PixelFormat_ARGB64);
  ASSERT_EQ(result.output.width(), 4);
  ASSERT_EQ(result.output.height(), 4);
  EXPECT_EQ(result.output.def().origin_x, 2);
  EXPECT_EQ(result.output.def().origin_y, 1);
  for (A_long y = 0; y < 4; ++y) {
    for (A_long x = 0; x < 4; ++x) {
      // Output (0,0) holds the input's pixel (2,1): alpha 1000*1 + 2 = 1002.
      EXPECT_EQ(result.output.pixel<PF_Pixel16>(x, y).alpha, 1000 * (y + 1) + x + 2)
          << x << "," << y << ": the input's pixel at the area's offset";
    }
  }
  EXPECT_TRUE(result.output.paddingIntact());
  EXPECT_EQ(result.counts.layerRequests, 1);
  EXPECT_EQ(result.counts.checkouts, 1);
  EXPECT_EQ(result.counts.checkins, 1);
  EXPECT_EQ(result.counts.refusedCheckouts, 1) << "id 5 was never requested";
  EXPECT_EQ(result.counts.strayCheckins, 1) << "and so had nothing to check in";
  EXPECT_EQ(result.counts.outputCheckouts, 1);
  EXPECT_EQ(host.outstandingSuites(), 0);
}

TEST(SmartRender, RefusesCallsOutsideItsCommandsOrForAnotherEffect) {
  FakeModule fake;
  Host host(fake.path());
  World input(4, 4);
  host.params().setInputLayer(&input.def());
  PF_EffectWorld* world = nullptr;
  // No smart render is running, so the callbacks refuse even the host's own effect ref.
  EXPECT_EQ(smartRenderCallbacks()->checkout_layer_pixels(host.effectRef(), 0, &world),
            PF_Err_BAD_CALLBACK_PARAM);
  EXPECT_EQ(smartRenderCallbacks()->checkout_output(host.effectRef(), &world),
            PF_Err_BAD_CALLBACK_PARAM);
  PF_RenderRequest request{};
  PF_CheckoutResult checkout{};
  EXPECT_EQ(
      preRenderCallbacks()->checkout_layer(host.effectRef(), 0, 0, &request, 0, 1, 30, &checkout),
      PF_Err_BAD_CALLBACK_PARAM)
      << "outside pre-render";
  // An address that is not an effect ref of this host; checkin must refuse it as well.
  auto* stranger = reinterpret_cast<PF_ProgPtr>(&input);
  EXPECT_EQ(smartRenderCallbacks()->checkin_layer_pixels(stranger, 0), PF_Err_BAD_CALLBACK_PARAM);

  // Arms a failure for layer 0's checkout: the run returns that error, and the refusal counts as a
  // refusal, not a checkout.
  host.smartRender().failCheckout(0, PF_Err_OUT_OF_MEMORY);
  const SmartRenderResult refused = host.smartRender().run();
  EXPECT_EQ(refused.err(), PF_Err_OUT_OF_MEMORY);
  EXPECT_EQ(refused.counts.checkouts, 0);
  EXPECT_EQ(refused.counts.refusedCheckouts, 2);
  host.params().setInputLayer(nullptr);
}

}  // namespace
}  // namespace ostra::hostsim::test
