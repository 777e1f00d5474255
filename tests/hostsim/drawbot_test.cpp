// The host's Drawbot draws what it is asked to on its canvas, and lets a test fail any
// call and see every object released.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "fake_module.h"
#include "hostsim/drawbot_canvas.h"
#include "hostsim/drawbot_host.h"
#include "hostsim/drawbot_suites.h"
#include "hostsim/host.h"
#include "tests/support/canvas_draws.h"

namespace ostra::hostsim::test {
namespace {

// Every reference is a Drawbot object the supplier releases.
template <typename Ref>
DRAWBOT_ObjectRef asObject(Ref ref) {
  // Path, brush and font refs are all passed to ReleaseObject as the base object type. The
  // supplier is cast the same way, but only to check that the host refuses it.
  return reinterpret_cast<DRAWBOT_ObjectRef>(ref);
}

// 0.435, 0.286 and 0.87 times 255 round to 111, 73 and 222, which is why kAccent8 below is what a
// fully covered pixel reads as.
constexpr DRAWBOT_ColorRGBA kAccent{0.435f, 0.286f, 0.87f, 1.0f};
constexpr Rgba8 kAccent8{111, 73, 222, 255};
// What pixels that no fill reached read as in these tests, alpha included.
constexpr Rgba8 kClear{0, 0, 0, 0};

// Widens each char to one UTF-16 unit. This is right only for ASCII, which is all these tests
// draw.
std::u16string utf16(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

// A 64 × 64 canvas attached to the host for the length of a test; the suites are called as a
// module calls them.
class Drawbot : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so the helpers below never run with a
  // null supplier or surface.
  void SetUp() override {
    drawRef = host.drawbot().attach(canvas);
    ASSERT_EQ(drawbotDrawSuite().GetSupplier(drawRef, &supplier), 0);
    ASSERT_EQ(drawbotDrawSuite().GetSurface(drawRef, &surface), 0);
  }
  // Runs after every test, passed or failed, and undoes the attach made in SetUp.
  void TearDown() override { host.drawbot().detach(drawRef); }

  // The factories use EXPECT rather than ASSERT, since they return a value. A failed creation is
  // recorded and the null ref is handed back.
  DRAWBOT_PathRef newPath() {
    DRAWBOT_PathRef path = nullptr;
    EXPECT_EQ(supplierSuite().NewPath(supplier, &path), 0);
    return path;
  }
  DRAWBOT_BrushRef newBrush(const DRAWBOT_ColorRGBA& color) {
    DRAWBOT_BrushRef brush = nullptr;
    EXPECT_EQ(supplierSuite().NewBrush(supplier, &color, &brush), 0);
    return brush;
  }
  DRAWBOT_FontRef newFont(float size) {
    DRAWBOT_FontRef font = nullptr;
    EXPECT_EQ(supplierSuite().NewDefaultFont(supplier, size, &font), 0);
    return font;
  }
  // The brush lives only for this one FillPath, so liveObjects afterwards counts only what the
  // test itself still holds.
  void fill(DRAWBOT_PathRef path, DRAWBOT_FillType rule, const DRAWBOT_ColorRGBA& color) {
    DRAWBOT_BrushRef brush = newBrush(color);
    EXPECT_EQ(drawbotSurfaceSuite().FillPath(surface, brush, path, rule), 0);
    release(brush);
  }
  // Draws `text` in the accent colour, 12 units high, at `origin`.
  DrawnText drawText(const std::string& text, DRAWBOT_PointF32 origin, float width,
                     DRAWBOT_TextTruncation truncation = kDRAWBOT_TextTruncation_EndEllipsis) {
    // Brush and font are released before returning, so a test that draws text can still expect no
    // live objects.
    DRAWBOT_BrushRef brush = newBrush(kAccent);
    DRAWBOT_FontRef font = newFont(kDefaultFontSize);
    const std::u16string units = utf16(text);
    // c_str() supplies the terminating zero unit that DrawString reads the string up to.
    EXPECT_EQ(drawbotSurfaceSuite().DrawString(
                  surface, brush, font, reinterpret_cast<const DRAWBOT_UTF16Char*>(units.c_str()),
                  &origin, kDRAWBOT_TextAlignment_Left, truncation, width),
              0);
    release(font);
    release(brush);
    // The host's record of the latest DrawString holds what was shown, whether it was cut, and the
    // advance.
    return host.drawbot().texts().back();
  }
  template <typename Ref>
  void release(Ref object) {
    EXPECT_EQ(supplierSuite().ReleaseObject(asObject(object)), 0);
  }
  const DRAWBOT_SupplierSuite1& supplierSuite() { return drawbotSupplierSuite(); }
  const DRAWBOT_PathSuite1& path() { return drawbotPathSuite(); }

  // Members are built in declaration order, so fake exists before host takes its path, and canvas
  // exists before SetUp attaches it.
  FakeModule fake;
  Host host{fake.path()};
  DrawbotCanvas canvas{64, 64};
  DRAWBOT_DrawRef drawRef = nullptr;
  DRAWBOT_SupplierRef supplier = nullptr;
  DRAWBOT_SurfaceRef surface = nullptr;
};

struct RuleCase {
  std::string what;
  DRAWBOT_FillType rule;
  // What pixel (31, 31), inside the inner square, must read after the fill.
  bool innerFilled;
};

class FillRule : public Drawbot, public ::testing::WithParamInterface<RuleCase> {};

// Two squares wound the same way, one inside the other: the winding rule fills the inner one,
// the even-odd rule leaves it open.
TEST_P(FillRule, DecidesTheInsideOfNestedSubpaths) {
  OSTRA_SKIP_UNLESS_THE_CANVAS_DRAWS();
  // The outer square spans 8 to 56 on both axes. The inner rect spans 24 to 40, so its inside has
  // winding count 2: nonzero under winding, even under even-odd.
  DRAWBOT_PathRef square = newPath();
  path().MoveTo(square, 8, 8);
  path().LineTo(square, 56, 8);
  path().LineTo(square, 56, 56);
  path().LineTo(square, 8, 56);
  path().Close(square);
  const DRAWBOT_RectF32 inner{24, 24, 16, 16};
  path().AddRect(square, &inner);
  fill(square, GetParam().rule, kAccent);
  release(square);

  // (12, 12) lies inside the outer square only, and (4, 4) lies outside both, so neither depends
  // on the rule.
  EXPECT_EQ(canvas.pixel(12, 12), kAccent8);
  EXPECT_EQ(canvas.pixel(31, 31), GetParam().innerFilled ? kAccent8 : kClear);
  EXPECT_EQ(canvas.pixel(4, 4), kClear);
  // Zero only because fill released its brush and the square was released above.
  EXPECT_EQ(host.drawbot().liveObjects(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FillRule,
                         ::testing::Values(RuleCase{"winding", kDRAWBOT_FillType_Winding, true},
                                           RuleCase{"even odd", kDRAWBOT_FillType_EvenOdd, false}),
                         NameByWhat{});

// At t = 0.5 this cubic is at (0.125·8 + 0.375·8 + 0.375·56 + 0.125·56, 0.125·32 + 0.125·32) =
// (32, 8), 24 units above the chord at y = 32. Close then draws the chord back to (8, 32).
TEST_F(Drawbot, CubicSegmentsBulgeTowardsTheirControlPoints) {
  OSTRA_SKIP_UNLESS_THE_CANVAS_DRAWS();
  DRAWBOT_PathRef lens = newPath();
  path().MoveTo(lens, 8, 32);
  const DRAWBOT_PointF32 c1{8, 0}, c2{56, 0}, end{56, 32};
  path().BezierTo(lens, &c1, &c2, &end);
  path().Close(lens);
  fill(lens, kDRAWBOT_FillType_Winding, kAccent);
  release(lens);
  // y = 15 lies between the peak at 8 and the chord at 32, y = 4 lies above the peak, and y = 40
  // lies below the chord.
  EXPECT_EQ(canvas.pixel(31, 15), kAccent8) << "inside the bulge";
  EXPECT_EQ(canvas.pixel(31, 4), kClear) << "above the curve's peak at 24";
  EXPECT_EQ(canvas.pixel(31, 40), kClear) << "below the chord";
}

// Uses no fixture: the canvas is 32 × 16 panel units at scale 2, so its pixels are 64 wide. Only
// FillPath's result is checked.
TEST(DrawbotCanvasScale, DrawsInPanelUnits) {
  OSTRA_SKIP_UNLESS_THE_CANVAS_DRAWS();
  FakeModule fake;
  Host host{fake.path()};
  DrawbotCanvas canvas(32, 16, 2);
  const DRAWBOT_DrawRef drawRef = host.drawbot().attach(canvas);
  DRAWBOT_SupplierRef supplier = nullptr;
  DRAWBOT_SurfaceRef surface = nullptr;
  drawbotDrawSuite().GetSupplier(drawRef, &supplier);
  drawbotDrawSuite().GetSurface(drawRef, &surface);
  DRAWBOT_PathRef square = nullptr;
  DRAWBOT_BrushRef brush = nullptr;
  drawbotSupplierSuite().NewPath(supplier, &square);
  drawbotSupplierSuite().NewBrush(supplier, &kAccent, &brush);
  // In pixels the 8 × 8 rect at (4, 4) covers 8 up to, but not including, 24 on each axis. That is
  // why (8, 8) and (23, 23) are filled while (7, 7) and (24, 24) are clear.
  const DRAWBOT_RectF32 unit{4, 4, 8, 8};
  drawbotPathSuite().AddRect(square, &unit);
  EXPECT_EQ(drawbotSurfaceSuite().FillPath(surface, brush, square, kDRAWBOT_FillType_Winding), 0);
  drawbotSupplierSuite().ReleaseObject(asObject(square));
  drawbotSupplierSuite().ReleaseObject(asObject(brush));
  // Detached before the pixels are read, as the fixture's TearDown would do.
  host.drawbot().detach(drawRef);

  EXPECT_EQ(canvas.pixelWidth(), 64);
  EXPECT_EQ(canvas.pixel(8, 8), kAccent8);
  EXPECT_EQ(canvas.pixel(23, 23), kAccent8);
  EXPECT_EQ(canvas.pixel(24, 24), kClear);
  EXPECT_EQ(canvas.pixel(7, 7), kClear);
}

// Ink of the accent colour in one pixel row, between two columns.
bool inkInRow(const DrawbotCanvas& canvas, int y, int fromX, int toX) {
  // The range is half-open, [fromX, toX). A pixel counts once its alpha passes 12 of 255, so faint
  // edges do not.
  for (int x = fromX; x < toX; ++x) {
    if (canvas.pixel(x, y).a > 12) return true;
  }
  return false;
}

TEST_F(Drawbot, TextSitsOnItsBaselineFromTheOriginInTheDefaultFont) {
  OSTRA_SKIP_UNLESS_THE_CANVAS_DRAWS();
  float size = 0;
  ASSERT_EQ(supplierSuite().GetDefaultFontSize(supplier, &size), 0);
  EXPECT_EQ(size, 12.0f);

  // "H" has a flat foot, so its ink ends exactly at the baseline, 40.
  const DrawnText drawn = drawText("HH", {10, 40}, 0);
  EXPECT_EQ(drawn.shown, "HH");
  EXPECT_FALSE(drawn.truncated);
  // Baseline 40: ink in row 39 but none in row 40. Ink in row 32 but none in row 29 puts the
  // capital height between 8 and 11 rows.
  EXPECT_TRUE(inkInRow(canvas, 39, 0, 64));
  EXPECT_FALSE(inkInRow(canvas, 40, 0, 64));
  EXPECT_TRUE(inkInRow(canvas, 32, 0, 64)) << "capitals are about 9 units high at 12";
  EXPECT_FALSE(inkInRow(canvas, 29, 0, 64));
  // No ink left of column 10 shows the text starts at the origin's x.
  for (int y = 30; y < 40; ++y) EXPECT_FALSE(inkInRow(canvas, y, 0, 10)) << "left of 10, row " << y;
  EXPECT_EQ(host.drawbot().liveObjects(), 0);
}

struct CutCase {
  std::string what;
  std::string text;
  // 0 means no limit.
  float width;
  bool truncated;
  // Cases that leave this unset cut with an ellipsis.
  DRAWBOT_TextTruncation how = kDRAWBOT_TextTruncation_EndEllipsis;
};

class TextWidth : public Drawbot, public ::testing::WithParamInterface<CutCase> {};

TEST_P(TextWidth, TextWiderThanTheWidthIsCutWithinIt) {
  OSTRA_SKIP_UNLESS_THE_CANVAS_DRAWS();
  const CutCase& c = GetParam();
  const DrawnText drawn = drawText(c.text, {2, 30}, c.width, c.how);
  EXPECT_EQ(drawn.truncated, c.truncated) << drawn.shown;
  // Three bytes in UTF-8. The check compares bytes at the end of shown, and an empty or shorter
  // shown counts as no ellipsis.
  const std::string ellipsis = "\u2026";
  const bool endsInEllipsis =
      drawn.shown.size() >= ellipsis.size() &&
      drawn.shown.compare(drawn.shown.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0;
  EXPECT_EQ(endsInEllipsis, c.truncated && c.how == kDRAWBOT_TextTruncation_EndEllipsis)
      << drawn.shown;
  if (c.width > 0) {
    // For a width of 40 the right edge is column 42. Rows 18 to 33, from 12 above the baseline at
    // 30 down to 3 below it, must have no ink from column 43 on, leaving one pixel of slack.
    EXPECT_LE(drawn.advance, c.width);
    const int right = 2 + static_cast<int>(c.width);
    for (int y = 18; y < 34; ++y) EXPECT_FALSE(inkInRow(canvas, y, right + 1, 64)) << y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextWidth,
    ::testing::Values(CutCase{"short text fits", "ab", 40, false},
                      CutCase{"long text is cut", "abcdefghijklmnop", 40, true},
                      CutCase{"a plain cut has no ellipsis", "abcdefghijklmnop", 40, true,
                              kDRAWBOT_TextTruncation_End},
                      CutCase{"no width means no cut", "abcdefghijklmnop", 0, false}),
    NameByWhat{});

TEST_F(Drawbot, AnyCallCanBeMadeToFailAndFailsOnce) {
  // Empties the call record so only this test's calls are compared below.
  host.drawbot().clearCalls();
  // With 1, the first NewPath succeeds, the second is refused and writes no ref, and the third
  // succeeds again.
  host.drawbot().failCall("NewPath", 1);
  DRAWBOT_PathRef first = newPath();
  DRAWBOT_PathRef refused = nullptr;
  EXPECT_EQ(supplierSuite().NewPath(supplier, &refused), kDrawbotInjectedFailure);
  EXPECT_EQ(refused, nullptr);
  DRAWBOT_PathRef third = newPath();

  // Counting from here, the second call of any name fails: MoveTo passes, the first LineTo is
  // refused, and the repeat passes.
  host.drawbot().failNthCall(2);
  EXPECT_EQ(path().MoveTo(first, 1, 1), 0);
  EXPECT_EQ(path().LineTo(first, 2, 2), kDrawbotInjectedFailure);
  EXPECT_EQ(path().LineTo(first, 2, 2), 0);

  // Refused calls are recorded too, hence six entries.
  EXPECT_EQ(host.drawbot().calls(), (std::vector<std::string>{"NewPath", "NewPath", "NewPath",
                                                              "MoveTo", "LineTo", "LineTo"}));
  // first and third. The refused NewPath made no object.
  EXPECT_EQ(host.drawbot().liveObjects(), 2);
  // With no count, the very next ReleaseObject fails, once.
  host.drawbot().failCall("ReleaseObject");
  EXPECT_EQ(supplierSuite().ReleaseObject(asObject(first)), kDrawbotInjectedFailure);
  EXPECT_EQ(host.drawbot().liveObjects(), 2) << "a failed release keeps the object";
  release(first);
  release(third);
  EXPECT_EQ(host.drawbot().liveObjects(), 0);
}

TEST_F(Drawbot, RefusesObjectsOfTheWrongKindOrAlreadyReleased) {
  DRAWBOT_PathRef shape = newPath();
  DRAWBOT_BrushRef brush = newBrush(kAccent);
  // Each ref is checked against the kind it is passed as, not merely for being a live object.
  EXPECT_EQ(drawbotSurfaceSuite().FillPath(surface, reinterpret_cast<DRAWBOT_BrushRef>(shape),
                                           reinterpret_cast<DRAWBOT_PathRef>(brush),
                                           kDRAWBOT_FillType_Winding),
            kDrawbotBadArgument)
      << "brush and path swapped";
  // A fill rule of 2 is refused.
  EXPECT_EQ(drawbotSurfaceSuite().FillPath(surface, brush, shape, 2), kDrawbotBadArgument);
  DRAWBOT_FontRef font = nullptr;
  // A font size of 0 is refused.
  EXPECT_EQ(supplierSuite().NewDefaultFont(supplier, 0, &font), kDrawbotBadArgument);
  EXPECT_EQ(supplierSuite().ReleaseObject(asObject(supplier)), kDrawbotBadArgument)
      << "the host's own";
  release(shape);
  EXPECT_EQ(supplierSuite().ReleaseObject(asObject(shape)), kDrawbotBadArgument)
      << "released twice";
  // A released path is refused by the path suite too, not only by ReleaseObject.
  EXPECT_EQ(path().Close(shape), kDrawbotBadArgument);
  release(brush);
  // None of the refused fills put ink on the canvas.
  EXPECT_EQ(canvas.pixel(32, 32), kClear);
}

}  // namespace
}  // namespace ostra::hostsim::test
