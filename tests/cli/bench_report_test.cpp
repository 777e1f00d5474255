// The bench's cost per megapixel against figures worked out by hand: each group's sizes held
// against their own mean, a size measured in rounds by its median round, with the drawing's work
// and its speed beside each.
#include <gtest/gtest.h>

#include <sstream>

#include "bench/bench_report.h"

namespace ostra::cli {
namespace {

constexpr size_t kUpload = 0, kJumpFlood = 2, kSurface = 6;

Measurement sized(const std::string& group, int width, int height, double frameMs) {
  Measurement m;
  m.group = group;
  m.look = group;
  m.width = width;
  m.height = height;
  m.frameMs = {frameMs};
  return m;
}

std::string targets(const BenchFigures& f) {
  std::ostringstream out;
  printTargets(f, out);
  return out.str();
}

TEST(BenchReportTest, EachGroupsCostPerMegapixelIsHeldAgainstItsOwnMean) {
  BenchFigures f;
  // 100 and 70 ms/MP: 17.6 % each side of 85; the smaller size in three rounds, 100 the median.
  f.measurements.push_back(sized("pixels", 1000, 500, 50));
  f.measurements.push_back(sized("pixels", 2000, 1000, 140));
  f.measurements.push_back(sized("pixels", 1000, 500, 90));
  f.measurements.push_back(sized("pixels", 1000, 500, 45));
  // 80 and 72 ms/MP: 5.3 % each side of 76, which the pixels' frames must not move.
  f.measurements.push_back(sized("same image", 1000, 500, 40));
  f.measurements.push_back(sized("same image", 2000, 1000, 144));
  // 0.5 MP drawing 1 Gop (the upload's time left out) in 40 ms: 2000 Mop/MP at 40 ms/Gop.
  Measurement& worked = f.measurements[4];
  worked.passes.operations[kJumpFlood] = 0.8e9;
  worked.passes.operations[kSurface] = 0.2e9;
  worked.passes.finishedMs[kJumpFlood] = 30;
  worked.passes.finishedMs[kSurface] = 10;
  worked.passes.finishedMs[kUpload] = 500;
  worked.passes.bytesRead[kUpload] = 2e6;

  // On the GPUs the frames' transfers, 1 ms/MP over the bus, and at 2 MP a flood of 200 million
  // texels: 1 ms on the desktop part (1.5 ms/MP, 20 % from the mean), 4 on the laptop (50 %). Only
  // the median rounds report work: were another round taken, no projection would be made.
  f.measurements[0].passes.bytesRead[kUpload] = 6e6;
  f.measurements[1].passes.bytesRead[kUpload] = 24e6;
  f.measurements[1].passes.texels[kJumpFlood] = 200e6;

  const std::string text = targets(f);
  EXPECT_NE(text.find("[missed] cost linear in pixels within +-15 % per megapixel: rounds at 0.50 "
                      "MP 90.0 100.0 180.0 ms/MP; the median rounds 100.0 ms/MP at 0.50 MP; 70.0 "
                      "ms/MP at 2.00 MP; worst 17.6 % from the mean"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("[met] the same image, Bevel End in proportion to the frame: cost linear in "
                      "pixels within +-15 % per megapixel: 80.0 ms/MP at 0.50 MP (drawing 2000 "
                      "Mop/MP at 40.0 ms/Gop); 72.0 ms/MP at 2.00 MP; worst 5.3 % from the mean"),
            std::string::npos)
      << text;

  for (const char* line :
       {"[missed] cost linear in pixels within +-15 % per megapixel, projected on the desktop GPU: "
        "1.000 ms/MP at 0.50 MP; 1.500 ms/MP at 2.00 MP; worst 20.0 % from the mean",
        "[missed] cost linear in pixels within +-15 % per megapixel, projected on the laptop GPU: "
        "1.000 ms/MP at 0.50 MP; 3.000 ms/MP at 2.00 MP; worst 50.0 % from the mean"}) {
    EXPECT_NE(text.find(line), std::string::npos) << text;
  }
  EXPECT_EQ(text.find("per megapixel, projected", text.find("the same image")), std::string::npos)
      << "the same image is not projected";

  // A run without the scaling frames has no figure for either.
  f.measurements.resize(1);
  EXPECT_EQ(targets(f).find("per megapixel"), std::string::npos);
}

TEST(BenchReportTest, TheFloodsShareMustRiseWithEveryBevelEnd) {
  // The flood's and the surface's times at Bevel End 10, 100 and 1000: shares 50, 60, 75 %.
  const struct {
    double floodMs[3];
    bool met;
  } cases[] = {{{50, 60, 75}, true}, {{50, 60, 55}, false}, {{50, 50, 75}, false}};
  for (const auto& c : cases) {
    BenchFigures f;
    for (int i = 0; i < 3; ++i) {
      Measurement m = sized("bevel end", 1920, 1080, 100);
      m.look = std::string("bevel end ") + (i == 0 ? "10" : i == 1 ? "100" : "1000");
      m.passes.finishedMs[kJumpFlood] = c.floodMs[i];
      m.passes.finishedMs[kSurface] = 100 - c.floodMs[i];
      f.measurements.push_back(m);
    }
    // On the GPUs the frames' transfers, 1 ms/MP over the bus, and at 2 MP a flood of 200 million
    // texels: 1 ms on the desktop part (1.5 ms/MP, 20 % from the mean), 4 on the laptop (50 %).
    // Only the median rounds report work: were another round taken, no projection would be made.
    f.measurements[0].passes.bytesRead[kUpload] = 6e6;
    f.measurements[1].passes.bytesRead[kUpload] = 24e6;
    f.measurements[1].passes.texels[kJumpFlood] = 200e6;

    const std::string text = targets(f);
    const std::string line = std::string(c.met ? "[met]" : "[missed]") +
                             " the jump flood's share of the GPU grows with log2(Bevel End): "
                             "Bevel End 10: jump flood 50.0 ms = 6 x 8.33 ms, 50 % of the GPU; "
                             "Bevel End 100: jump flood " +
                             std::to_string(static_cast<int>(c.floodMs[1])) + ".0 ms = 9 x ";
    EXPECT_NE(text.find(line), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace ostra::cli
