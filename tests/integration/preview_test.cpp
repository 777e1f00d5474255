// A preview must look like the final render, smaller: the host hands a downsampled preview its
// layers and points already at the preview's size, each axis by its own factor, and the module
// scales only its pixel lengths. Each preview is held against the full render box-filtered to
// the preview's size, as the host's own downsampling of the layer is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "frame_renderer.h"
#include "tests/integration/renderer_fixture.h"
#include "tests/support/disc_coverage.h"

namespace {

using ostra::cli::RgbaImage;

// A white disc of radius r centred on a size × size transparent layer, antialiased.
RgbaImage disc(int size, double r) {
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

struct Brightest {
  int x = 0;
  int y = 0;
};

// The opaque pixel of the most red + green + blue (the first of a tie, row by row).
Brightest brightest(const RgbaImage& image) {
  Brightest best;
  int most = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      const int sum = p[0] + p[1] + p[2];
      if (p[3] == 255 && sum > most) {
        most = sum;
        best = {x, y};
      }
    }
  }
  return best;
}

struct Figures {
  double mean = 0;      // colour levels, over the opaque pixels' channels
  double offShare = 0;  // of the opaque pixels, those with a channel off by more than 16 levels
};

Figures compare(const RgbaImage& preview, const RgbaImage& reference) {
  double sum = 0;
  size_t channels = 0, opaque = 0, off = 0;
  for (size_t p = 0; p < preview.rgba.size() / 4; ++p) {
    if (reference.rgba[p * 4 + 3] != 255) continue;
    ++opaque;
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) {
      const int d = std::abs(preview.rgba[p * 4 + c] - reference.rgba[p * 4 + c]);
      sum += d;
      ++channels;
      worst = std::max(worst, d);
    }
    off += worst > 16;
  }
  return {channels == 0 ? 0 : sum / static_cast<double>(channels),
          opaque == 0 ? 0 : static_cast<double>(off) / static_cast<double>(opaque)};
}

class PreviewTest : public ostra::test::RendererTest {};

// A 256 px disc of radius 80, lit from L1 Position (60, 60), at the defaults and with the blur
// and the side: at 1/2, 1/3 and 1/4, and 1/2 across by 1/1 down, the mean difference to the full
// render at the preview's size is at most 2 levels, at most 1 % of the opaque pixels are off by
// more than 16, and the highlight is within a pixel of where the full render's falls. Before the
// module took its points as the host hands them, the highlight of the defaults at 1/2 stood
// 11 px from its place, and the mean was 16 levels. Before the
// module took its points as the host hands them, the highlight of the defaults at 1/2 stood
// 11 px from its place, and the mean was 16 levels.
TEST_F(PreviewTest, LooksLikeTheFullRenderSmaller) {
  struct Look {
    const char* name;
    std::vector<const char*> sets;
  };
  const Look looks[] = {{"defaults", {}},
                        {"smooth and extrude", {"Smooth=8", "Extrude=20", "Bevel End=40"}}};
  struct Factor {
    int x, y;
  };
  const Factor factors[] = {{2, 2}, {3, 3}, {4, 4}, {2, 1}};
  const RgbaImage layer = disc(256, 80);
  for (const Look& look : looks) {
    renderer().params().resetValues();
    set("L1 Position=60,60");
    for (const char* assignment : look.sets) set(assignment);
    renderer().setDownsample(1, 1);
    const RgbaImage full = render(layer);
    const Brightest fullBrightest = brightest(full);
    for (const Factor& f : factors) {
      SCOPED_TRACE(std::string(look.name) + " at 1/" + std::to_string(f.x) + " x 1/" +
                   std::to_string(f.y));
      renderer().setDownsample(f.x, f.y);
      const RgbaImage preview = render(layer);
      const RgbaImage reference = ostra::cli::downsampled(full, f.x, f.y);
      ASSERT_EQ(preview.width, reference.width);
      ASSERT_EQ(preview.height, reference.height);
      const Figures figures = compare(preview, reference);
      // The highlight's place: the brightest pixel of the full render scaled down (a broad
      // highlight's single brightest pixel moves with a level's rounding; the box filter's does
      // not), beside the full render's own brightest pixel in the preview's pixels.
      const Brightest at = brightest(preview);
      const Brightest expected = brightest(reference);
      std::printf(
          "%s at 1/%d x 1/%d: mean %.2f levels, %.2f %% off by > 16; brightest (%d, %d), "
          "the full render's scaled down (%d, %d), its own brightest at (%.1f, %.1f)\n",
          look.name, f.x, f.y, figures.mean, 100 * figures.offShare, at.x, at.y, expected.x,
          expected.y, (fullBrightest.x + 0.5) / f.x - 0.5, (fullBrightest.y + 0.5) / f.y - 0.5);
      EXPECT_LE(figures.mean, 2.0);
      EXPECT_LE(figures.offShare, 0.01);
      EXPECT_LE(std::abs(at.x - expected.x), 1);
      EXPECT_LE(std::abs(at.y - expected.y), 1);
    }
  }
}

}  // namespace
