// Whole renders through the module, by smart render as the host sends frames to an effect that
// declares it: the host's context, the frame's textures, the edge, failures, and golden images
// of a fixed set of looks.
#include <gtest/gtest.h>

#include <iostream>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "frame_renderer.h"
#include "image_compare.h"
#include "image_depth.h"
#include "param_values.h"
#include "tests/integration/artwork.h"
#include "tests/integration/golden_looks.h"
#include "tests/integration/renderer_fixture.h"
#include "tests/support/disc_coverage.h"
#include "tests/support/gl_tracker.h"
#include "tests/support/pass_times_file.h"
#include "tests/support/platform_counts.h"

namespace {

using ostra::test::kLooks;
using ostra::test::Look;
using ostra::test::look;

using ostra::cli::FrameRenderer;
using ostra::cli::RgbaImage;

const std::filesystem::path kGoldenDir = OSTRA_GOLDEN_DIR;

class RenderTest : public ostra::test::RendererTest {};

uint8_t alphaAt(const RgbaImage& image, std::size_t pixel) { return image.rgba[pixel * 4 + 3]; }

// A white disc of radius r centred on a size × size transparent layer, antialiased: each pixel's
// alpha the share of its 8 × 8 sub-pixel centres inside the circle.
RgbaImage antialiasedDisc(int size, double r) {
  RgbaImage image{size, size, {}};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double coverage = ostra::test::discCoverage(x, y, size / 2.0, size / 2.0, r, 8);
      image.rgba.insert(image.rgba.end(),
                        {255, 255, 255, static_cast<uint8_t>(std::lround(coverage * 255))});
    }
  }
  return image;
}

double alphaSum(const RgbaImage& image) {
  double sum = 0;
  for (std::size_t p = 0; p < image.rgba.size() / 4; ++p) sum += alphaAt(image, p) / 255.0;
  return sum;
}

// The output's silhouette is the layer's own: at the defaults, and with no bevel width at all,
// every pixel keeps its alpha (an antialiased edge stays soft, a hard one hard, and no pixel
// outside the shape shows), so the alpha adds up to the input's. With no bevel the whole shape
// shows, flat, up to its edge.
TEST_F(RenderTest, TheOutputKeepsTheLayersOwnAlpha) {
  struct Input {
    const char* name;
    RgbaImage image;
  };
  const Input inputs[] = {{"antialiased disc r80 on 256", antialiasedDisc(256, 80)},
                          {"the artwork at 1/2", ostra::test::artwork(2)}};
  for (const Input& input : inputs) {
    for (const char* bevelEnd : {"100", "0"}) {
      SCOPED_TRACE(std::string(input.name) + ", Bevel End " + bevelEnd);
      renderer().params().resetValues();
      set(std::string("Bevel End=") + bevelEnd);
      const RgbaImage out = render(input.image);
      ASSERT_EQ(out.width, input.image.width);
      std::size_t partial = 0;
      for (std::size_t p = 0; p < out.rgba.size() / 4; ++p) {
        ASSERT_EQ(alphaAt(out, p), alphaAt(input.image, p)) << "pixel " << p;
        partial += alphaAt(out, p) > 0 && alphaAt(out, p) < 255;
      }
      const double in = alphaSum(input.image), got = alphaSum(out);
      std::cout << input.name << ", Bevel End " << bevelEnd << ": alpha sums to " << got
                << " against the input's " << in << "; " << partial << " antialiased pixels\n";
      EXPECT_LE(std::abs(got - in), 0.01 * in);
      EXPECT_GT(partial, 200u) << "the case has an antialiased edge to keep";
    }
  }
}

// Edge Clip cuts along a line inside the shape; the cut is antialiased from each pixel's signed
// distance to it. On an antialiased disc of radius 80 with Edge Clip 30 % (and the defaults: Bevel
// End 100, Gamma 2.2, no Bevel Start), the shaped height pow(smoothstep(0, 1, d / 100), 1 / 2.2)
// passes 0.3 at a distance d found here by bisection: the cut is a circle of radius 80 - d. Over
// the pixels that circle crosses, the output's alpha matches the circle's coverage (16 × 16
// samples) within 0.08 on average; a hard cut at the pixels' centres is about 0.25 off.
TEST_F(RenderTest, EdgeClipCutsWithTheCoverageOfItsLine) {
  constexpr int kSize = 256;
  constexpr double kRadius = 80;
  set("Edge Clip=30");
  const RgbaImage out = render(antialiasedDisc(kSize, kRadius));
  const auto shaped = [](double d) {
    const double t = std::clamp(d / 100, 0.0, 1.0);
    return std::pow(t * t * (3 - 2 * t), 1 / 2.2);
  };
  double low = 0, high = 100;
  for (int i = 0; i < 60; ++i) (shaped((low + high) / 2) > 0.3 ? high : low) = (low + high) / 2;
  const double cutRadius = kRadius - high;

  double error = 0, hardError = 0;
  int crossed = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double coverage =
          ostra::test::discCoverage(x, y, kSize / 2.0, kSize / 2.0, cutRadius, 16);
      if (coverage == 0 || coverage == 1) continue;
      ++crossed;
      const double alpha = alphaAt(out, static_cast<std::size_t>(y * kSize + x)) / 255.0;
      error += std::abs(alpha - coverage);
      const bool centreInside =
          std::hypot(x + 0.5 - kSize / 2.0, y + 0.5 - kSize / 2.0) <= cutRadius;
      hardError += std::abs((centreInside ? 1.0 : 0.0) - coverage);
    }
  }
  error /= crossed;
  hardError /= crossed;
  std::cout << "the cut at radius " << cutRadius << " crosses " << crossed
            << " pixels: alpha off its coverage by " << error
            << " on average (a hard cut: " << hardError << ")\n";
  EXPECT_GT(crossed, 400);
  EXPECT_LE(error, 0.08);
  EXPECT_GT(hardError, 0.2) << "the figure tells a hard cut from a covered one";
}

// Smooth with a small Bevel End once filled the whole layer: the pixels the flood never reached
// kept heights of about a million, which the blur spread everywhere. Whatever the blur and the
// flood's reach, the bevel covers the shape (hard cut, Bevel Start 0) and nothing else.
TEST_F(RenderTest, TheBevelCoversTheShapeAndNothingElse) {
  const RgbaImage input = ostra::test::disc(128, 56);
  std::size_t shape = 0;
  for (std::size_t p = 0; p < input.rgba.size() / 4; ++p) shape += alphaAt(input, p) != 0;
  ASSERT_EQ(shape, 9856u);
  for (const auto& [bevelEnd, smooth] :
       {std::pair{"5", "20"}, std::pair{"5", "0"}, std::pair{"40", "20"}, std::pair{"100", "40"}}) {
    SCOPED_TRACE(std::string("Bevel End ") + bevelEnd + ", Smooth " + smooth);
    renderer().params().resetValues();
    set(std::string("Bevel End=") + bevelEnd);
    set(std::string("Smooth=") + smooth);
    const RgbaImage out = render(input);
    for (std::size_t p = 0; p < out.rgba.size() / 4; ++p) {
      ASSERT_EQ(alphaAt(out, p) != 0, alphaAt(input, p) != 0) << "pixel " << p;
    }
  }
}

// A frame shows nothing of the one before it at the same size: a large disc's bevel, drawn
// straight into the output or over a side, leaves no pixel in a small disc's frame after it,
// whichever of the two ways each frame takes.
TEST_F(RenderTest, AFrameShowsNothingOfTheFrameBefore) {
  const RgbaImage large = ostra::test::disc(128, 60);
  const RgbaImage small = ostra::test::disc(128, 12);
  for (const char* before : {"Extrude=0", "Extrude=20"}) {
    for (const char* after : {"Extrude=0", "Extrude=20"}) {
      SCOPED_TRACE(std::string(before) + " before " + after);
      renderer().params().resetValues();
      set(after);
      const RgbaImage alone = render(small);
      set(before);
      const RgbaImage decoy = render(large);
      ASSERT_GT(alphaSum(decoy), 10 * alphaSum(alone)) << "the frame before covers more";
      set(after);
      const RgbaImage out = render(small);
      ASSERT_EQ(out.rgba.size(), alone.rgba.size());
      std::size_t differing = 0;
      for (std::size_t i = 0; i < out.rgba.size(); ++i) differing += out.rgba[i] != alone.rgba[i];
      EXPECT_EQ(differing, 0u);
    }
  }
}

// What a timed frame reports of its last passes, for the cost model: the surface writes the
// host's pixels itself (4 bytes a pixel at 8 bits, 8 at 16) and no conversion runs, without a
// side and over one, where the stencil that marks where the side's surface shows is cleared (a
// byte a pixel). A bevel marked where it shows (Golden) is blended over the side into the
// half-float target instead (8 bytes and its mark's byte), and the conversion writes the host's
// pixels. An opaque layer is drawn everywhere by the bevel, and nowhere by the side, which shows
// only through translucent pixels.
TEST_F(RenderTest, ATimedFrameReportsWhichPassWritesTheHostsPixels) {
  constexpr int kSize = 64;
  constexpr double kPixels = kSize * kSize;
  const RgbaImage opaque{kSize, kSize, std::vector<uint8_t>(kSize * kSize * 4, 255)};
  struct Case {
    const char* extrude;
    const char* mapType;
    PF_PixelFormat format;
    double surfaceBytes, conversionBytes;  // written a pixel
  };
  for (const Case& c :
       {Case{"Extrude=0", "Map Type=Color", PF_PixelFormat_ARGB32, 4, 0},
        Case{"Extrude=0", "Map Type=Color", PF_PixelFormat_ARGB64, 8, 0},
        Case{"Extrude=20", "Map Type=Color", PF_PixelFormat_ARGB32, 1 + 4, 0},
        Case{"Extrude=20", "Map Type=Golden", PF_PixelFormat_ARGB32, 1 + 1 + 8, 4}}) {
    SCOPED_TRACE(std::string(c.extrude) + ", " + c.mapType + ", format " +
                 std::to_string(c.format));
    renderer().params().resetValues();
    set(c.extrude);
    set(c.mapType);
    std::string line;
    {
      const ostra::test::PassTimesFile times("render_pass_work.txt");
      if (c.format == PF_PixelFormat_ARGB32) {
        render(opaque);
      } else {
        render(ostra::cli::toFloat(opaque), c.format);
      }
      line = times.firstLine();
    }
    ASSERT_FALSE(line.empty()) << "the frame was timed";
    const auto value = ostra::test::PassTimesFile::value;
    EXPECT_EQ(value(line, "written_surface"), c.surfaceBytes * kPixels);
    EXPECT_EQ(value(line, "written_conversion"), c.conversionBytes * kPixels);
  }
}

// Bevel Start equal to Bevel End leaves the rise no width: the bevel is a step to the plateau,
// which starts where the distance to the edge reaches the bevel's end, and the cut shows the
// plateau alone, on every driver (smoothstep with equal edges is undefined). On an antialiased
// disc of radius 56 the distance is 56 - r: the plateau (20 px in or more) is opaque, and the
// cut's ramp lies outside it, over the half pixel beyond (the heights stop at 1 on the plateau,
// where no slope places the line more finely). The field is a few hundredths of a pixel off.
TEST_F(RenderTest, EqualBevelStartAndEndCutWhereTheBevelEnds) {
  constexpr int kSize = 128;
  set("Bevel Start=20");
  set("Bevel End=20");
  const RgbaImage out = render(antialiasedDisc(kSize, 56));
  std::size_t plateau = 0, ramp = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double distance = 56 - std::hypot(x + 0.5 - kSize / 2.0, y + 0.5 - kSize / 2.0);
      const uint8_t a = alphaAt(out, static_cast<std::size_t>(y * kSize + x));
      if (distance > 20.1) {
        ASSERT_EQ(a, 255) << "pixel (" << x << ", " << y << ") at " << distance << " px";
        ++plateau;
      } else if (distance < 19.4) {
        ASSERT_EQ(a, 0) << "pixel (" << x << ", " << y << ") at " << distance << " px";
      } else {
        ramp += a > 0 && a < 255;
      }
    }
  }
  std::cout << plateau << " plateau pixels, " << ramp << " on the cut's ramp\n";
  EXPECT_GT(plateau, 3000u);  // a disc of radius about 36
  EXPECT_GT(ramp, 50u);
}

// A hard-edged layer keeps the field it always had: its plateau starts where the distance to the
// nearest transparent pixel's centre reaches Bevel End, so on a square with Bevel End 12 the row
// 11 pixels in (12 from the transparent row's centre) is at full height, and the row after it,
// whose normal that row and the next decide, is as flat and as lit as the plateau further in. One
// antialiased pixel far off on the layer makes it a layer whose edges are measured to the pixels'
// borders, half a pixel nearer: that row is then still beside the slope. The module reads which
// it is from the layer's own rows. One low parallel light from the top on a rough, plain surface
// lights flat pixels alike wherever they are, and the top edge's slope brighter.
TEST_F(RenderTest, AHardEdgedSquaresPlateauStartsWhereItAlwaysDid) {
  constexpr int kSize = 96;
  set("Bevel End=12");
  set("Gamma=1");
  set("L1 Type=Parallel Light");
  set("L1 Position=48,0");
  set("L1 Target=48,48");
  set("L1 Height=10");
  set("L2 Intensity=0");
  set("Metallic=0");
  set("Roughness=100");
  RgbaImage square{kSize, kSize, {}};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const bool inside = x >= 16 && x < 80 && y >= 16 && y < 80;
      square.rgba.insert(square.rgba.end(),
                         {255, 255, 255, static_cast<uint8_t>(inside ? 255 : 0)});
    }
  }
  RgbaImage softened = square;
  softened.rgba[(2 * kSize + 2) * 4 + 3] = 128;  // one antialiased pixel, far from the square

  const auto colourAt = [&](const RgbaImage& image, int x, int y) {
    const std::size_t at = static_cast<std::size_t>((y * kSize + x) * 4);
    return std::array<int, 3>{image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
  };
  const RgbaImage hard = render(square);
  const RgbaImage soft = render(softened);
  // Row 16 + 12, in the middle of the top edge, against the plateau two rows further in.
  const auto maxApart = [&](const RgbaImage& image) {
    int apart = 0;
    for (int x = 40; x < 56; ++x) {
      for (int ch = 0; ch < 3; ++ch) {
        apart = std::max(apart, std::abs(colourAt(image, x, 28)[ch] - colourAt(image, x, 30)[ch]));
      }
    }
    return apart;
  };
  // And the two layers' crests apart: the rows beside it, hard against softened.
  int crestApart = 0;
  for (int y = 24; y < 30; ++y) {
    for (int x = 40; x < 56; ++x) {
      for (int ch = 0; ch < 3; ++ch) {
        crestApart =
            std::max(crestApart, std::abs(colourAt(hard, x, y)[ch] - colourAt(soft, x, y)[ch]));
      }
    }
  }
  std::cout << "row 12 px in against the plateau: " << maxApart(hard) << " levels apart on the "
            << "hard-edged square, " << maxApart(soft) << " with one antialiased pixel; the two "
            << "crests " << crestApart << " levels apart\n";
  EXPECT_LE(maxApart(hard), 1);
  EXPECT_GE(crestApart, 8);
}

// Edge Feather ramps the alpha only: every pixel covered with and without it keeps its straight
// colour. The surface writes colour times coverage and the final conversion divides it out
// again, so a feathered edge has the colour of the surface, not white (it once read
// (255,255,255,4) beside an opaque (87,87,86,255)); the half-float targets keep that colour to
// the level even at the faintest alpha (measured: 0 levels anywhere). Without Extrude: over the
// side, the colour is a mix of both surfaces weighted by the bevel's alpha.
TEST_F(RenderTest, FeatherChangesOnlyAlpha) {
  struct FeatherCase {
    const char* name;
    RgbaImage input;
    std::vector<const char*> sets;
    bool mapLayer = false;
  };
  const FeatherCase cases[] = {
      {"disc", ostra::test::disc(128, 56), {"Bevel End=40", "Gamma=1"}},
      {"golden on the artwork", ostra::test::artwork(1), {"Map Type=Golden", "Bevel End=30"}},
      {"custom layer at Medium",
       ostra::test::artwork(1),
       {"Map Type=Custom Layer", "Quality=Medium", "Bevel End=20", "Edge Clip=20"},
       true},
  };
  for (const FeatherCase& c : cases) {
    SCOPED_TRACE(c.name);
    renderer().params().resetValues();
    renderer().setMapLayer(c.mapLayer ? std::optional(ostra::test::mapLayerImage()) : std::nullopt);
    for (const char* assignment : c.sets) set(assignment);
    const RgbaImage hard = render(c.input);
    set("Edge Feather=100");
    const RgbaImage soft = render(c.input);
    int worst = 0, worstFaint = 0;
    std::size_t feathered = 0;
    for (std::size_t p = 0; p < hard.rgba.size() / 4; ++p) {
      const uint8_t a = std::min(alphaAt(hard, p), alphaAt(soft, p));
      if (a == 0) continue;
      feathered += alphaAt(soft, p) < 255;
      int difference = 0;
      for (int ch = 0; ch < 3; ++ch) {
        difference = std::max(difference, std::abs(hard.rgba[p * 4 + ch] - soft.rgba[p * 4 + ch]));
      }
      (a >= 32 ? worst : worstFaint) = std::max(a >= 32 ? worst : worstFaint, difference);
      ASSERT_LE(difference, 2) << "pixel " << p << " at alpha " << int(a);
    }
    std::cout << c.name << ": " << feathered << " feathered pixels, straight colour off by "
              << worst << " levels at alpha 32 or more, " << worstFaint << " below\n";
    EXPECT_GT(feathered, 300u) << "the case feathers its edge";
  }
}

TEST_F(RenderTest, FramesWithAMapLayerLeaveNoTexturesBehind) {
#if defined(_WIN32)
  GTEST_SKIP() << "watching the module's GL calls needs its binding to be ours, one shared "
                  "library on Linux; the Windows module links its own copy";
#endif
  const RgbaImage input = ostra::test::artwork(4);
  renderer().setMapLayer(ostra::test::artwork(8));
  set("Map Type=Custom Layer");
  render(input);
  ostra::test::GlTracker tracker;  // the module's binding is ours: its calls are seen here
  // Names are the module's own: deleted in the host's context they would free its objects.
  tracker.watchContext(renderer().host().hostGLContext());
  render(input);
  const std::size_t live = tracker.liveTextures();
  for (int frame = 0; frame < 100; ++frame) {
    render(input);
    ASSERT_EQ(tracker.liveTextures(), live) << "frame " << frame;
  }
  EXPECT_GT(tracker.callsOf("glDeleteTextures"), 100) << "input and map layer textures each frame";
  EXPECT_EQ(tracker.errors(), std::vector<std::string>{});
  EXPECT_EQ(tracker.callsInWatchedContext(), std::vector<std::string>{});
}

TEST_F(RenderTest, EachHostThreadGetsItsOwnContextAndTheSameFrame) {
  const RgbaImage input = ostra::test::artwork(2);
  set("Extrude=6");
  const RgbaImage first = render(input);
  const std::optional<int> contextsBefore = ostra::test::liveContexts();
  const auto reports = [](const std::string& printed) {
    std::size_t count = 0;
    for (auto at = printed.find("OpenGL Version:"); at != std::string::npos;
         at = printed.find("OpenGL Version:", at + 1)) {
      ++count;
    }
    return count;
  };
  for (int thread = 0; thread < 3; ++thread) {
    RgbaImage out;
    std::string printed;
    // One at a time here; side by side in the test below.
    std::thread([&] { out = render(input, &printed); }).join();
    EXPECT_EQ(out.rgba, first.rgba) << "thread " << thread;
    EXPECT_EQ(reports(printed), 1u) << "a context of its own on thread " << thread;
  }
  if (contextsBefore) {
    EXPECT_EQ(*ostra::test::liveContexts(), *contextsBefore + 3);
  }
  std::string printed;
  render(input, &printed);
  EXPECT_EQ(reports(printed), 0u) << "reused on a thread";
  if (contextsBefore) {
    EXPECT_EQ(*ostra::test::liveContexts(), *contextsBefore + 3);
  }
}

// A host that renders several frames at once: four threads send Renders of four Bevel Ends
// (keyframes at 0 to 3 s) together, three frames each, and each gives what it gives alone. This
// runs on Windows too, where the module's own WGL contexts render side by side.
TEST_F(RenderTest, FourThreadsRenderingAtOnceGiveWhatEachGivesAlone) {
  constexpr int kThreads = 4;
  constexpr int kFrames = 3;
  ostra::hostsim::Host& host = renderer().host();
  ostra::hostsim::ParamStore& params = renderer().params();
  host.setMultiFrameRendering(true);
  ASSERT_TRUE(host.rendersConcurrently());
  for (int i = 0; i < kThreads; ++i) {
    ostra::hostsim::ParamValue bevelEnd;
    bevelEnd.v[0] = 8 << i;
    params.addKeyframe(params.indexOf("Bevel End"), i, bevelEnd);
  }
  const ostra::hostsim::World input = ostra::cli::toWorld(ostra::test::artwork(2));
  params.setInputLayer(nullptr, input.width(), input.height());
  // The frame at `seconds`, with in data and records of its own; false when the Render failed.
  const auto renderAt = [&](int seconds, std::vector<uint8_t>& bytes) {
    PF_InData in = host.inData();
    in.current_time = static_cast<A_long>(seconds * in.time_scale);
    ostra::hostsim::ParamArray records = params.arrayAt(seconds, &input.def());
    ostra::hostsim::World output(input.width(), input.height());
    const ostra::hostsim::CallResult result = host.sendRender(in, records.data(), &output.def());
    bytes = output.toPacked();
    return result.err == PF_Err_NONE && result.hostContextCurrent;
  };

  std::vector<std::vector<uint8_t>> alone(kThreads);
  std::vector<int> aloneClean(kThreads, 0);
  std::vector<int> sameAsAlone(kThreads, 0);
  std::atomic<int> ready{0};
  std::atomic<int> done{0};
  testing::internal::CaptureStdout();  // each new context prints its report
  for (int i = 0; i < kThreads; ++i) aloneClean[i] = renderAt(i, alone[i]);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      for (int frame = 0; frame < kFrames; ++frame) {
        std::vector<uint8_t> bytes;
        sameAsAlone[i] += renderAt(i, bytes) && bytes == alone[i];
      }
      // A thread's windows go with it (on Windows, and under Wine), and with them the host's
      // contexts made on them, which any thread may borrow: no thread ends before all are done.
      done.fetch_add(1);
      while (done.load() < kThreads) std::this_thread::yield();
    });
  }
  for (std::thread& thread : threads) thread.join();
  testing::internal::GetCapturedStdout();
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(aloneClean[i], 1) << "Bevel End " << (8 << i) << " alone";
    EXPECT_EQ(sameAsAlone[i], kFrames) << "Bevel End " << (8 << i) << " side by side";
    if (i > 0) {
      EXPECT_NE(alone[i], alone[i - 1]) << "the looks differ";
    }
  }
}

TEST_F(RenderTest, ARefusedHandleSuiteFailsTheRenderAndRestoresTheHostContext) {
  renderer().host().refuseSuite(kPFHandleSuite);
  ostra::hostsim::World input(16, 16);
  ostra::hostsim::World output(16, 16);
  renderer().params().setInputLayer(&input.def());
  ostra::hostsim::ParamArray params = renderer().host().paramArray();
  testing::internal::CaptureStdout();
  const ostra::hostsim::CallResult result =
      renderer().host().send(PF_Cmd_RENDER, params.data(), &output.def());
  testing::internal::GetCapturedStdout();
  renderer().params().setInputLayer(nullptr);
  EXPECT_EQ(result.err, PF_Err_BAD_CALLBACK_PARAM);
  EXPECT_TRUE(result.hostContextCurrent);
  EXPECT_EQ(renderer().host().outstandingSuites(), 0);
  renderer().host().refuseSuite(kPFHandleSuite, false);
}

RgbaImage readGolden(std::string_view name) {
  return ostra::cli::readPng((kGoldenDir / (std::string(name) + ".png")).string());
}

// A golden that shows nothing checks nothing: each covers at least a tenth of its pixels (the
// input covers 22 %).
TEST(GoldenImagesTest, NoneIsEmpty) {
  for (const Look& look : kLooks) {
    const RgbaImage golden = readGolden(look.name);
    std::size_t covered = 0;
    for (std::size_t p = 0; p < golden.rgba.size() / 4; ++p) covered += alphaAt(golden, p) != 0;
    EXPECT_GE(covered * 10, golden.rgba.size() / 4) << look.name << ": " << covered << " covered";
  }
}

class GoldenTest : public RenderTest {
 protected:
  RgbaImage renderLook(const Look& look, std::vector<const char*> extra = {}) {
    renderer().params().resetValues();
    renderer().setMapLayer(look.mapLayer ? std::optional(ostra::test::mapLayerImage())
                                         : std::nullopt);
    for (const char* assignment : look.sets) set(assignment);
    for (const char* assignment : extra) set(assignment);
    return render(readGolden("input"));
  }
};

TEST_F(GoldenTest, LooksMatchTheirGoldenImages) {
  if (!llvmpipe()) GTEST_SKIP() << "goldens are made with llvmpipe";
  const bool regenerate = std::getenv("OSTRA_REGENERATE_GOLDENS") != nullptr;
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    const RgbaImage out = renderLook(look);
    if (regenerate) {
      ostra::cli::writePng((kGoldenDir / (std::string(look.name) + ".png")).string(), out);
      continue;
    }
    const RgbaImage expected = readGolden(look.name);
    ASSERT_EQ(out.width, expected.width);
    ASSERT_EQ(out.height, expected.height);
    const ostra::cli::ImageDifference difference = ostra::cli::compareImages(out, expected);
    const std::string figures = ostra::cli::describe(difference, out, expected);
    // The figures of every look, also when they pass, to show how much room a change used.
    std::cout << "golden " << look.name << ": " << figures << "\n";
    EXPECT_TRUE(difference.within) << "rendered against golden: " << figures;
  }
}

// The tolerance is tight enough to see the smallest changes a user would notice in a look: a
// tenth more of either light, or one step of Extrusion Darken.
TEST_F(GoldenTest, ATenthOfALightOrOneDarkenStepFailsAGolden) {
  if (!llvmpipe()) GTEST_SKIP() << "goldens are made with llvmpipe";
  if (std::getenv("OSTRA_REGENERATE_GOLDENS") != nullptr) GTEST_SKIP() << "regenerating";
  struct Change {
    const char* look;
    const char* set;
  };
  for (const Change& change :
       {Change{"defaults", "L1 Intensity=110"}, Change{"defaults", "L2 Intensity=110"},
        Change{"rainbow_parallel", "L1 Intensity=90"},
        Change{"cyber_punk_extrude", "Extrusion Darken=1"}}) {
    SCOPED_TRACE(std::string(change.look) + ", " + change.set);
    const RgbaImage out = renderLook(look(change.look), {change.set});
    const RgbaImage golden = readGolden(change.look);
    const ostra::cli::ImageDifference difference = ostra::cli::compareImages(out, golden);
    std::cout << change.look << " with " << change.set << ": "
              << ostra::cli::describe(difference, out, golden) << "\n";
    EXPECT_FALSE(difference.within);
  }
}

}  // namespace
