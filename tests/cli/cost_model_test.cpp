// The cost model's projection against figures worked out by hand: each pass at its slowest
// resource, the transfers over the bus, and the ranking held against measured times.
#include <gtest/gtest.h>

#include "bench/cost_model.h"

namespace ostra::cli {
namespace {

constexpr size_t kUpload = 0, kSeed = 1, kJumpFlood = 2, kSurface = 6, kReadback = 8;

Measurement frameWithWork() {
  Measurement m;
  // 448 MB moved: 1 ms at 448 GB/s; its fetches and operations take half that.
  m.passes.bytesRead[kJumpFlood] = 224e6;
  m.passes.bytesWritten[kJumpFlood] = 224e6;
  m.passes.texels[kJumpFlood] = 100e6;
  m.passes.operations[kJumpFlood] = 7000e6;
  // 400 million texels: 2 ms at 200 Gtexel/s, more than its memory or arithmetic.
  m.passes.texels[kSurface] = 400e6;
  m.passes.operations[kSurface] = 14000e6;
  m.passes.bytesRead[kSurface] = 1e6;
  m.passes.texels[kSeed] = 20e6;  // 0.1 ms
  // 12 MB each way over the 12 GB/s bus: 1 ms, whatever the GPU.
  m.passes.bytesRead[kUpload] = 12e6;
  m.passes.bytesRead[kReadback] = 12e6;
  return m;
}

TEST(CostModelTest, EachPassTakesItsSlowestResourceAndTransfersTheBus) {
  const Measurement m = frameWithWork();
  ASSERT_TRUE(hasWork(m));
  const GpuModel& desktop = gpuModels().at(0);
  const GpuModel& laptop = gpuModels().at(1);
  EXPECT_DOUBLE_EQ(projectedMs(m, kJumpFlood, desktop), 1.0);
  EXPECT_DOUBLE_EQ(projectedMs(m, kSurface, desktop), 2.0);
  EXPECT_DOUBLE_EQ(projectedMs(m, kSeed, desktop), 0.1);
  EXPECT_DOUBLE_EQ(projectedMs(m, kUpload, desktop), 1.0);
  EXPECT_DOUBLE_EQ(projectedMs(m, kUpload, laptop), 1.0) << "the same bus";
  EXPECT_DOUBLE_EQ(projectedMs(m, kJumpFlood, laptop), 4.0) << "a quarter of each rate";
  EXPECT_DOUBLE_EQ(projectedFrameMs(m, desktop), 1.0 + 2.0 + 0.1 + 1.0 + 1.0);
  EXPECT_FALSE(hasWork(Measurement{}));
}

TEST(CostModelTest, RankAgreementHoldsTheDrawingPassesAgainstTheirTimes) {
  Measurement m = frameWithWork();
  // Measured in the projected order (surface, flood, seed); the transfers are left out, however
  // they were measured.
  m.passes.finishedMs[kSurface] = 300;
  m.passes.finishedMs[kJumpFlood] = 200;
  m.passes.finishedMs[kSeed] = 10;
  m.passes.finishedMs[kUpload] = 1000;
  EXPECT_DOUBLE_EQ(rankAgreement(m), 1.0);
  m.passes.finishedMs[kSurface] = 10;
  m.passes.finishedMs[kSeed] = 300;
  EXPECT_DOUBLE_EQ(rankAgreement(m), -1.0);
  Measurement two;
  two.passes.texels[kSeed] = 1;
  two.passes.texels[kSurface] = 2;
  EXPECT_EQ(rankAgreement(two), 0.0) << "fewer than three passes rank nothing";
}

}  // namespace
}  // namespace ostra::cli
