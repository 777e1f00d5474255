// Whole renders through the module, by smart render as the host sends frames to an effect that
// declares it: the host's context, the frame's textures, the edge, failures, and golden images
// of a fixed set of looks.
#include <gtest/gtest.h>

#include <iostream>

#include <algorithm>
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

#include "bench/distance_transform.h"
#include "frame_renderer.h"
#include "image_compare.h"
#include "param_values.h"
#include "tests/integration/artwork.h"
#include "tests/integration/renderer_fixture.h"
#include "tests/support/gl_tracker.h"
#include "tests/support/platform_counts.h"

namespace {

using ostra::cli::FrameRenderer;
using ostra::cli::RgbaImage;

const std::filesystem::path kGoldenDir = OSTRA_GOLDEN_DIR;

class RenderTest : public ostra::test::RendererTest {};

uint8_t alphaAt(const RgbaImage& image, std::size_t pixel) { return image.rgba[pixel * 4 + 3]; }

TEST_F(RenderTest, TheEdgeIsAHardCutAtTheDefaultsAndWithNoBevelWidth) {
  const RgbaImage input = ostra::test::artwork(2);
  for (const char* bevelEnd : {"100", "0"}) {
    SCOPED_TRACE(std::string("Bevel End ") + bevelEnd);
    set(std::string("Bevel End=") + bevelEnd);
    const RgbaImage out = render(input);
    ASSERT_EQ(out.width, 128);
    std::size_t opaque = 0;
    for (std::size_t p = 0; p < out.rgba.size() / 4; ++p) {
      const uint8_t a = alphaAt(out, p);
      ASSERT_TRUE(a == 0 || a == 255) << "pixel " << p << " alpha " << int(a);
      if (alphaAt(input, p) == 0) {
        ASSERT_EQ(a, 0) << "pixel " << p << " outside the shape";
      }
      opaque += a == 255;
    }
    EXPECT_GT(opaque, 500u);
    if (std::string(bevelEnd) == "0") {
      // No bevel: the whole shape shows, flat, up to its edge.
      for (std::size_t p = 0; p < out.rgba.size() / 4; ++p) {
        if (alphaAt(input, p) == 255) {
          ASSERT_EQ(alphaAt(out, p), 255) << "pixel " << p;
        }
      }
    }
  }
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

// Bevel Start equal to Bevel End leaves the rise no width: the bevel is a step to the plateau,
// which starts where the distance to the nearest transparent pixel reaches the bevel's end,
// and the hard cut shows the plateau alone, on every driver (smoothstep with equal edges is
// undefined). Against an exact distance transform; the jump flood may pick a seed up to 0.5 px
// too far, so pixels that close to 20 px may go either way.
TEST_F(RenderTest, EqualBevelStartAndEndCutWhereTheBevelEnds) {
  const RgbaImage input = ostra::test::disc(128, 56);
  set("Bevel Start=20");
  set("Bevel End=20");
  const RgbaImage out = render(input);
  std::vector<uint8_t> inside;
  for (std::size_t p = 0; p < input.rgba.size() / 4; ++p) inside.push_back(alphaAt(input, p) != 0);
  const std::vector<float> distance = ostra::cli::exactDistanceTransform(inside, 128, 128);
  std::size_t plateau = 0, undecided = 0;
  for (std::size_t p = 0; p < distance.size(); ++p) {
    const uint8_t a = alphaAt(out, p);
    ASSERT_TRUE(a == 0 || a == 255) << "pixel " << p << " alpha " << int(a);
    if (std::abs(distance[p] - 20.0f) < 0.5f) {
      undecided += (a == 255) != (distance[p] >= 20.0f);
      continue;
    }
    ASSERT_EQ(a == 255, distance[p] >= 20.0f) << "pixel " << p << " at " << distance[p] << " px";
    plateau += a == 255;
  }
  std::cout << plateau << " plateau pixels; " << undecided
            << " within 0.5 px of the bevel's end cut the other way\n";
  EXPECT_GT(plateau, 3000u);  // a disc of radius about 36
  EXPECT_LE(undecided, 8u);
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

// The looks the goldens hold; each starts from the defaults and shows its feature on the input
// (a bevel narrow enough for the artwork's strokes where a start or an edge clip would
// otherwise cut everything away).
struct Look {
  const char* name;
  std::vector<const char*> sets;
  bool mapLayer = false;
};

const Look kLooks[] = {
    {"defaults", {}},
    {"golden", {"Map Type=Golden", "Bevel End=30"}},
    // The extrusion drawn towards a centre above the layer, lit by ambient light in full, so
    // that the side is wide and bright enough to show one step of Extrusion Darken.
    {"cyber_punk_extrude",
     {"Map Type=Cyber Punk", "Extrude=40", "Smooth=4", "Bevel End=20", "Extrude Center=128,-64",
      "Ambient=100", "Metallic=0", "Extrusion Darken=0"}},
    {"rainbow_parallel",
     {"Map Type=Rainbow", "L1 Type=Parallel Light", "L1 Target=128,64", "Bevel Start=2",
      "Bevel End=12"}},
    {"custom_layer_low", {"Map Type=Custom Layer", "Quality=Low", "Edge Feather=100"}, true},
    {"color_medium", {"Color=#3080ff", "Quality=Medium", "Gamma=1", "Edge Clip=30", "Bevel End=8"}},
};

const Look& look(std::string_view name) {
  for (const Look& candidate : kLooks) {
    if (candidate.name == name) return candidate;
  }
  throw std::invalid_argument("no look " + std::string(name));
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
