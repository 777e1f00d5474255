// The logo mark is a set of closed subpaths that stays inside its box, clear of the text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/ui/logo_mark.h"

namespace {

struct Recorded {
  std::string ops;  // one letter per call: M, L, B, C
  std::vector<DRAWBOT_PointF32> points;
};
Recorded recorded;

DRAWBOT_PathSuite1 recorder() {
  DRAWBOT_PathSuite1 suite{};
  suite.MoveTo = [](DRAWBOT_PathRef, float x, float y) -> SPErr {
    recorded.ops += 'M';
    recorded.points.push_back({x, y});
    return 0;
  };
  suite.LineTo = [](DRAWBOT_PathRef, float x, float y) -> SPErr {
    recorded.ops += 'L';
    recorded.points.push_back({x, y});
    return 0;
  };
  suite.BezierTo = [](DRAWBOT_PathRef, const DRAWBOT_PointF32* a, const DRAWBOT_PointF32* b,
                      const DRAWBOT_PointF32* c) -> SPErr {
    recorded.ops += 'B';
    recorded.points.insert(recorded.points.end(), {*a, *b, *c});
    return 0;
  };
  suite.AddRect = [](DRAWBOT_PathRef, const DRAWBOT_RectF32*) -> SPErr {
    recorded.ops += 'R';
    return 0;
  };
  suite.Close = [](DRAWBOT_PathRef) -> SPErr {
    recorded.ops += 'C';
    return 0;
  };
  return suite;
}
const DRAWBOT_PathSuite1 kRecorder = recorder();

TEST(LogoMark, ClosedSubpathsOfLinesAndCurvesWithinItsBoxAtTheFrameOffset) {
  recorded = {};
  const float left = 30, top = 7;
  Kestrix::Bevel::buildLogoMark(kRecorder, nullptr, left, top);

  ASSERT_FALSE(recorded.ops.empty());
  EXPECT_EQ(recorded.ops.front(), 'M');
  EXPECT_EQ(recorded.ops.back(), 'C');
  EXPECT_EQ(recorded.ops.find('R'), std::string::npos) << "drawn, not boxed";
  EXPECT_NE(recorded.ops.find('L'), std::string::npos);
  EXPECT_NE(recorded.ops.find('B'), std::string::npos);
  // Every subpath ends with Close before the next begins.
  for (std::size_t m = recorded.ops.find('M', 1); m != std::string::npos;
       m = recorded.ops.find('M', m + 1)) {
    EXPECT_EQ(recorded.ops[m - 1], 'C') << recorded.ops;
  }
  // Control points included: curves stay within the hull of theirs.
  for (const DRAWBOT_PointF32& p : recorded.points) {
    EXPECT_GE(p.x - left, 0.46f);
    EXPECT_LE(p.x - left, 111.21f);
    EXPECT_GE(p.y - top, 8.33f);
    EXPECT_LE(p.y - top, 40.61f);
  }
}

}  // namespace
