// One look at 8 and 16 bits a channel and in float: the same image within a level where 8 bits
// can show it, and finer gradients at 16 bits. The highlights above 1 that only float keeps are
// shown through OpenEXR files by tests/exr.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "image_depth.h"
#include "tests/integration/artwork.h"
#include "tests/integration/renderer_fixture.h"

namespace {

using ostra::cli::FloatImage;
using ostra::cli::RgbaImage;

class DeepColourTest : public ostra::test::RendererTest {
 protected:
  // The look at 8 bits, and at 16 bits and in float, the same input delivered at each depth.
  struct Renders {
    RgbaImage eight;
    FloatImage sixteen;
    FloatImage floats;
  };
  Renders renderAtEveryDepth(const RgbaImage& input) {
    const FloatImage deep = ostra::cli::toFloat(input);
    return {render(input), render(deep, PF_PixelFormat_ARGB64),
            render(deep, PF_PixelFormat_ARGB128)};
  }
  void look(const std::vector<const char*>& sets) {
    renderer().params().resetValues();
    for (const char* assignment : sets) set(assignment);
  }
};

// A channel as the 8-bit output would carry it, premultiplied: the straight colour of a pixel
// the edge makes almost transparent is divided by its small alpha and says little.
double premultipliedLevel(float colour, float alpha) {
  return std::clamp(colour, 0.0f, 1.0f) * std::clamp(alpha, 0.0f, 1.0f) * 255.0;
}

struct Agreement {
  double worst = 0;  // in 8-bit levels
  int compared = 0;
  int highlights = 0;  // pixels the float render keeps above 1, left out
};

// How far `deep` is from the 8-bit render, pixel by pixel, where `floats` keeps no highlight.
Agreement agreement(const RgbaImage& eight, const FloatImage& deep, const FloatImage& floats) {
  Agreement a;
  for (std::size_t p = 0; p < eight.rgba.size(); p += 4) {
    if (std::max({floats.rgba[p], floats.rgba[p + 1], floats.rgba[p + 2]}) > 1.0f) {
      ++a.highlights;
      continue;
    }
    const float alpha8 = eight.rgba[p + 3] / 255.0f;
    for (int c = 0; c < 4; ++c) {
      const double level8 =
          c == 3 ? eight.rgba[p + 3] : premultipliedLevel(eight.rgba[p + c] / 255.0f, alpha8);
      const double levelDeep = c == 3 ? std::clamp(deep.rgba[p + 3], 0.0f, 1.0f) * 255.0
                                      : premultipliedLevel(deep.rgba[p + c], deep.rgba[p + 3]);
      a.worst = std::max(a.worst, std::abs(levelDeep - level8));
    }
    ++a.compared;
  }
  return a;
}

TEST_F(DeepColourTest, EightSixteenAndFloatAgreeWithinALevelBesideHighlights) {
  struct Look {
    const char* name;
    std::vector<const char*> sets;
    bool mapLayer = false;
  };
  const Look looks[] = {
      {"defaults", {}},
      {"golden", {"Map Type=Golden", "Bevel End=30"}},
      {"cyber punk, extrude, smooth",
       {"Map Type=Cyber Punk", "Extrude=12", "Smooth=4", "Bevel End=20"}},
      {"custom layer, feathered", {"Map Type=Custom Layer", "Edge Feather=100"}, true},
      {"strong light", {"L1 Color=#ffffff", "L1 Intensity=200", "Metallic=80"}},
  };
  const RgbaImage input = ostra::test::artwork(1);
  for (const Look& l : looks) {
    SCOPED_TRACE(l.name);
    look(l.sets);
    renderer().setMapLayer(l.mapLayer ? std::optional(ostra::test::mapLayerImage()) : std::nullopt);
    const Renders r = renderAtEveryDepth(input);
    const Agreement sixteen = agreement(r.eight, r.sixteen, r.floats);
    const Agreement floats = agreement(r.eight, r.floats, r.floats);
    std::printf(
        "%-28s 16-bit off by %.3f levels, float by %.3f, over %d pixels; %d highlights "
        "above 1 left out\n",
        l.name, sixteen.worst, floats.worst, sixteen.compared, sixteen.highlights);
    EXPECT_LE(sixteen.worst, 1.0);
    EXPECT_LE(floats.worst, 1.0);
    EXPECT_GT(sixteen.compared, 0);
  }
}

// Distinct colours along the row through the centre, from the centre to the edge of the shape.
template <typename Channel>
std::size_t coloursAlongARadius(const ostra::cli::Image<Channel>& image) {
  std::set<std::tuple<Channel, Channel, Channel>> colours;
  const int y = image.height / 2;
  for (int x = image.width / 2; x < image.width; ++x) {
    const Channel* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    if (p[3] == 0) continue;
    colours.insert({p[0], p[1], p[2]});
  }
  return colours.size();
}

TEST_F(DeepColourTest, SixteenBitsHoldTwiceTheColoursOfEightAlongAWideBevel) {
  const RgbaImage input = ostra::test::disc(528, 256);  // a 512-pixel shape
  set("Bevel End=100");
  const RgbaImage eight = render(input);
  const FloatImage sixteen = render(ostra::cli::toFloat(input), PF_PixelFormat_ARGB64);
  const std::size_t eightColours = coloursAlongARadius(eight);
  const std::size_t sixteenColours = coloursAlongARadius(ostra::cli::to16Bit(sixteen));
  std::printf("along a radius of 256 pixels: %zu colours at 8 bits, %zu at 16 bits (%.2f times)\n",
              eightColours, sixteenColours,
              static_cast<double>(sixteenColours) / static_cast<double>(eightColours));
  EXPECT_GE(sixteenColours, 2 * eightColours);
}

}  // namespace
