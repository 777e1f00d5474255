// The reduced-size maps against independent CPU answers: an exact Euclidean distance transform
// for the height, a direct ray average for the side; edge layers; texture reuse; contexts.
#include <gtest/gtest.h>

#include <glbinding/gl33core/gl.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/win32.h"
#include "plugin/bevel/field/flood_regions.h"
#include "plugin/bevel/field/pass_levels.h"
#include "plugin/bevel/passes/executor.h"
#include "plugin/bevel/profiling/pass_timer.h"
#include "plugin/bevel/relief/height_map_builder.h"
#include "plugin/gpu/gl_context.h"
#include "plugin/gpu/quad_geometry.h"
#include "plugin/gpu/render_frame.h"
#include "tests/support/alpha_blocks_of.h"
#include "tests/support/direct_blur.h"
#include "tests/support/disc_coverage.h"
#include "tests/support/gl_read.h"
#include "tests/support/gl_tracker.h"
#include "tests/support/gl_upload.h"
#include "tests/support/pass_times_file.h"

using namespace Kestrix::Bevel;
using namespace gl33core;

namespace {

// A layer's alpha, row 0 the top row; colour is white.
struct Layer {
  int width = 0;
  int height = 0;
  std::vector<float> alpha;
  float at(int x, int y) const { return alpha[static_cast<size_t>(y * width + x)]; }
};

Layer makeLayer(int width, int height, const std::function<float(int, int)>& alphaAt) {
  Layer layer{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) layer.alpha.push_back(alphaAt(x, y));
  }
  return layer;
}

Layer disc(int size, double radius) {
  return makeLayer(size, size, [=](int x, int y) {
    const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
    return dx * dx + dy * dy <= radius * radius ? 1.0f : 0.0f;
  });
}

// A disc antialiased as a drawing program would: each pixel's alpha the share of its 8 × 8
// sub-pixel centres inside the circle, in the host's 8-bit levels.
Layer antialiasedDisc(int size, double radius) {
  return makeLayer(size, size, [=](int x, int y) {
    const double coverage = ostra::test::discCoverage(x, y, size / 2.0, size / 2.0, radius, 8);
    return static_cast<float>(std::lround(coverage * 255) / 255.0);
  });
}

// A disc whose alpha falls linearly from 1 to 0 over `width` pixels centred on its circle, by the
// distance of each pixel's centre, in 8-bit levels: a feathered mask.
Layer rampDisc(int size, double radius, double width) {
  return makeLayer(size, size, [=](int x, int y) {
    const double r = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0);
    return static_cast<float>(std::lround(std::clamp(0.5 + (radius - r) / width, 0.0, 1.0) * 255) /
                              255.0);
  });
}

// A disc blurred by a Gaussian of `sigma` (its edge's profile: half at the circle), in 8-bit
// levels.
Layer gaussianDisc(int size, double radius, double sigma) {
  return makeLayer(size, size, [=](int x, int y) {
    const double r = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0);
    const double alpha = 0.5 * std::erfc((r - radius) / (sigma * std::sqrt(2.0)));
    return static_cast<float>(std::lround(alpha * 255) / 255.0);
  });
}

// An L with its short arm half transparent, so heights scale by alpha.
Layer lShape() {
  return makeLayer(64, 64, [](int x, int y) {
    if (x >= 8 && x < 24 && y >= 8 && y < 56) return 1.0f;
    if (x >= 24 && x < 56 && y >= 40 && y < 56) return 0.5f;
    return 0.0f;
  });
}

Layer blobs() {
  std::mt19937 random(7);
  struct Blob {
    double x, y, r;
    float a;
  };
  std::vector<Blob> list;
  for (int i = 0; i < 6; ++i) {
    list.push_back({static_cast<double>(random() % 64), static_cast<double>(random() % 64),
                    4.0 + random() % 12, 0.25f + 0.15f * static_cast<float>(random() % 6)});
  }
  return makeLayer(64, 64, [&](int x, int y) {
    float alpha = 0.0f;
    for (const Blob& b : list) {
      const double dx = x + 0.5 - b.x, dy = y + 0.5 - b.y;
      if (dx * dx + dy * dy <= b.r * b.r) alpha = std::max(alpha, b.a);
    }
    return alpha;
  });
}

// Seeds just under the threshold, the shape right at it.
// Two discs far apart on a map of odd width, one cut by its right edge: the flood's widest steps
// find nothing between them, and a packed map's last texel holds one pixel.
Layer farApartDiscs() {
  return makeLayer(255, 72, [](int x, int y) {
    const auto inside = [&](double cx, double cy) {
      return std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= 12;
    };
    return inside(24, 36) || inside(248, 30) ? 1.0f : 0.0f;
  });
}

Layer thresholdRectangle() {
  return makeLayer(
      64, 64, [](int x, int y) { return x >= 10 && x < 50 && y >= 20 && y < 44 ? 0.01f : 0.005f; });
}

// What the seed pass sees at a reduced pixel: the mean of the scale × scale block its centre
// falls on (the linear filter at a block's centre, exact for scales 1 and 2).
Layer reduce(const Layer& full, int scale) {
  const int w = (full.width + scale - 1) / scale, h = (full.height + scale - 1) / scale;
  return makeLayer(w, h, [&](int x, int y) {
    float sum = 0;
    for (int j = 0; j < scale; ++j) {
      for (int i = 0; i < scale; ++i) {
        sum += full.at(std::min(x * scale + i, full.width - 1),
                       std::min(y * scale + j, full.height - 1));
      }
    }
    return sum / static_cast<float>(scale * scale);
  });
}

using Points = std::vector<std::pair<double, double>>;

// Distance from each pixel centre of the shape to the nearest of `points`, by brute force; 0
// outside the shape (alpha below 0.01), infinity when there are no points.
std::vector<double> nearestDistances(const Layer& layer, const Points& points) {
  std::vector<double> distances;
  for (int y = 0; y < layer.height; ++y) {
    for (int x = 0; x < layer.width; ++x) {
      double best = layer.at(x, y) < 0.01f ? 0.0 : std::numeric_limits<double>::infinity();
      for (const auto& [px, py] : points)
        best = std::min(best, std::hypot(px - x - 0.5, py - y - 0.5));
      distances.push_back(best);
    }
  }
  return distances;
}

bool inShape(const Layer& layer, int x, int y) { return layer.at(x, y) >= 0.01f; }

// A hard-edged layer's edge: where the alpha, read from one pixel's centre to its neighbour's,
// falls from the shape to transparency (below 0.01), half way: the middles of the borders
// between them. Past the layer's border the edge pixel repeats: no edge there.
Points hardEdge(const Layer& layer) {
  Points middles;
  for (int y = 0; y < layer.height; ++y) {
    for (int x = 0; x < layer.width; ++x) {
      if (!inShape(layer, x, y)) continue;
      for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < layer.width && ny < layer.height &&
            !inShape(layer, nx, ny)) {
          middles.emplace_back(x + 0.5 + dx * 0.5, y + 0.5 + dy * 0.5);
        }
      }
    }
  }
  return middles;
}

// The centres of the transparent pixels: what the field measured to before it knew the edge.
Points transparentCentres(const Layer& layer) {
  Points centres;
  for (int y = 0; y < layer.height; ++y) {
    for (int x = 0; x < layer.width; ++x) {
      if (!inShape(layer, x, y)) centres.emplace_back(x + 0.5, y + 0.5);
    }
  }
  return centres;
}

std::vector<double> edgeDistances(const Layer& layer) {
  return nearestDistances(layer, hardEdge(layer));
}

// alpha × edge distance / limit, the distance counted up to the limit.
std::vector<double> exactHeights(const Layer& layer, double limit) {
  std::vector<double> heights = edgeDistances(layer);
  for (size_t i = 0; i < heights.size(); ++i) {
    heights[i] = std::min(heights[i] / limit, 1.0) * layer.alpha[i];
  }
  return heights;
}

bool allFinite(const std::vector<float>& values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

class HeightMapGLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::internal::CaptureStdout();
    createSharedContext();
    testing::internal::GetCapturedStdout();
    builder_ = std::make_unique<HeightMapBuilder>();
    frame_ = std::make_unique<RenderFrame>();
  }

  void TearDown() override {
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
    for (GLuint texture : inputs_) glDeleteTextures(1, &texture);
    builder_.reset();
    frame_.reset();
    destroyAllContexts();
  }

  // The host's channel order as uploaded: r holds alpha, g, b, a the colour. In floats, as a
  // deeper world goes, or with `eightBitInput_` in bytes, as an 8-bit layer goes.
  GLuint upload(const Layer& layer) {
    std::vector<float> texels;
    for (float a : layer.alpha) texels.insert(texels.end(), {a, 1.0f, 1.0f, 1.0f});
    const GLuint texture = ostra::test::uploadTextureRgba(texels, layer.width, layer.height);
    if (eightBitInput_) {
      std::vector<uint8_t> bytes;
      for (float v : texels) bytes.push_back(static_cast<uint8_t>(std::lround(v * 255.0f)));
      glBindTexture(GL_TEXTURE_2D, texture);
      glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(GL_RGBA8), layer.width, layer.height, 0,
                   GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
      glBindTexture(GL_TEXTURE_2D, 0);
    }
    inputs_.push_back(texture);
    return texture;
  }

  // As the renderer calls it: the frame sized to the layer and begun.
  void build(const Layer& layer, int32_t scale, double bevelEnd, double smooth = 0,
             double extrude = 0, std::array<double, 2> center = {0, 0}, bool hardEdged = false) {
    buildWith(*builder_, *frame_, layer, scale, bevelEnd, smooth, extrude, center, hardEdged);
  }
  // `knownAlpha`: the passes are told where the layer holds alpha, as a render tells them, and
  // draw only where it can change their result; otherwise everywhere.
  void buildWith(HeightMapBuilder& builder, RenderFrame& frame, const Layer& layer, int32_t scale,
                 double bevelEnd, double smooth = 0, double extrude = 0,
                 std::array<double, 2> center = {0, 0}, bool hardEdged = false,
                 bool knownAlpha = false, bool opaqueHidesSide = false) {
    frame.resize(layer.width, layer.height, true);
    frame.beginFrame(false, false);
    const AlphaBlocks blocks =
        knownAlpha ? ostra::test::alphaBlocksOf([&](int x, int y) { return layer.at(x, y); },
                                                layer.width, layer.height)
                   : AlphaBlocks{};
    ReliefFrame relief;
    relief.layer = upload(layer);
    relief.map =
        MapWindow::of(FrameWindow::whole(layer.width, layer.height), limitQualityScale(scale));
    relief.levels = jumpFloodLevels(bevelEnd, scale);
    relief.bevelEnd = bevelEnd;
    relief.smooth = smooth;
    relief.extrude = extrude;
    relief.extrudeCenter[0] = center[0];
    relief.extrudeCenter[1] = center[1];
    relief.hardEdgedLayer = hardEdged;
    relief.layerAlpha = &blocks;
    relief.opaqueHidesSide = opaqueHidesSide;
    // The passes run as a Render runs them, through an executor over this frame.
    QuadGeometry quad;
    Executor executor(frame, timer_, quad);
    builder.build(executor, relief);
  }

  // One channel of a reduced-size map: 0 red, 3 alpha.
  std::vector<float> readChannel(GLuint texture, size_t channel) {
    const std::vector<float> rgba =
        ostra::test::readTextureRgba(texture, builder_->mapSize()[0], builder_->mapSize()[1]);
    std::vector<float> values;
    for (size_t i = channel; i < rgba.size(); i += 4) values.push_back(rgba[i]);
    return values;
  }
  std::vector<float> readRed(GLuint texture) { return readChannel(texture, 0); }

  std::unique_ptr<HeightMapBuilder> builder_;
  std::unique_ptr<RenderFrame> frame_;
  PassTimer timer_;
  std::vector<GLuint> inputs_;
  bool eightBitInput_ = false;
};

struct DistanceCase {
  std::string name;
  Layer layer;
  double bevelEnd;
  double offShare;    // of the pixels, how many may be more than 0.02 px off
  double fromBefore;  // how far from the field before it knew the edge
};

// Heights read back as distances (h × limit / alpha) on hard-edged shapes of a layer that is not
// hard-edged throughout (whose hard stretches are parts of antialiased edges running along the
// pixels' borders), against the exact distance to their edge (the middles of the borders between
// the shape's pixels and the transparent ones), counted up to the limit: no height is above 1,
// neither beyond the bevel width nor where the flood never reached (Bevel End 5 floods 15 px deep,
// and the big disc is 56 px to its centre). Where parts of two opacities meet at the edge, a pixel
// cannot tell from its neighbourhood whether the lower one is a hard part of its own or half
// covered by the higher one's edge, and the pixels nearest to such a point may measure up to 0.38
// px too little. A pixel on a border between two others may keep only one of their middles: at most
// 1 % of the pixels more than 0.02 px off. Nowhere more than 0.5 px off, and, but near such meeting
// points, nowhere more than half a pixel from the distance to the nearest transparent pixel's
// centre, what the field was before it knew the edge.
TEST_F(HeightMapGLTest, HeightIsAlphaTimesEdgeDistanceOverLimit) {
  const DistanceCase cases[] = {
      {"disc r56 on 128, mostly beyond the flood's reach", disc(128, 56), 5, 0.01, 0.5},
      {"disc r30 on 96", disc(96, 30), 30, 0.01, 0.5},
      {"L with a half-transparent arm", lShape(), 12, 0.01, 0.5},
      {"random blobs of six opacities", blobs(), 20, 0.03, 0.9},
      {"alpha 0.005 is transparent, 0.01 is not", thresholdRectangle(), 10, 0.01, 0.5},
      {"two discs far apart on an odd width", farApartDiscs(), 100, 0.01, 0.5},
  };
  for (const DistanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.layer, 1, c.bevelEnd);
    const Layer& reduced = c.layer;
    const double limit = c.bevelEnd;
    std::vector<double> expected = edgeDistances(reduced);
    std::vector<double> before = nearestDistances(reduced, transparentCentres(reduced));
    for (double& distance : expected) distance = std::min(distance, limit);
    for (double& distance : before) distance = std::min(distance, limit);
    const std::vector<float> actual = readRed(builder_->heightTexture());
    ASSERT_EQ(actual.size(), expected.size());

    int off = 0;
    double worst = 0, fromBefore = 0;
    size_t worstAt = 0;
    for (size_t i = 0; i < actual.size(); ++i) {
      const double alpha = reduced.alpha[i];
      if (alpha < 1e-3) {  // transparent: height 0, up to the linear filter's rounding
        ASSERT_LE(actual[i], 1e-5) << "pixel " << i;
        continue;
      }
      ASSERT_LE(actual[i], 1.0f) << "pixel " << i;
      const double distance = actual[i] * limit / alpha;
      ASSERT_NEAR(distance, expected[i], 0.5) << "pixel " << i;
      const double error = std::abs(distance - expected[i]);
      if (error > 0.02) ++off;
      if (error > worst) worst = error, worstAt = i;
      fromBefore = std::max(fromBefore, std::abs(distance - before[i]));
    }
    std::cout << c.name << ": " << off << " pixels more than 0.02 px off, worst " << worst
              << " px; at most " << fromBefore << " px from the field before\n";
    EXPECT_LE(fromBefore, c.fromBefore + 1e-4);
    EXPECT_LE(off, static_cast<int>(c.offShare * static_cast<double>(actual.size())));
    EXPECT_LE(worst, 0.5) << "worst pixel (" << worstAt % reduced.width << ", "
                          << worstAt / reduced.width << "): distance "
                          << actual[worstAt] * limit / reduced.alpha[worstAt] << " against "
                          << expected[worstAt];
  }
  // The flood's widest steps find nothing between the last case's discs, and write the far
  // point there without their work.
  const Layer apart = farApartDiscs();
  const int32_t mapSize[2] = {apart.width, apart.height};
  const FloodRegions regions =
      floodRegions(ostra::test::alphaBlocksOf([&](int x, int y) { return apart.at(x, y); },
                                              apart.width, apart.height),
                   mapSize, 1, jumpFloodLevels(100, 1), 100, 2);
  EXPECT_FALSE(regions.farDraws[1].empty());
}

// A layer whose every edge is hard (each pixel transparent or at one opacity) says nothing of
// where within its pixels the edge runs, and keeps the field it always had: the distance to the
// nearest transparent pixel's centre, counted up to the limit. Half a pixel in, at the border, its
// bevel's crest would move across a row. At a reduced size the map is sampled between the layer's
// pixels, antialiased, and measures to its edge as any other.
TEST_F(HeightMapGLTest, AHardEdgedLayerKeepsItsFieldToTheTransparentPixelsCentres) {
  const DistanceCase cases[] = {
      {"disc r56 on 128, mostly beyond the flood's reach", disc(128, 56), 5, 0, 0},
      {"disc r30 on 96", disc(96, 30), 30, 0, 0},
      {"alpha 0.005 is transparent, 0.01 is not", thresholdRectangle(), 10, 0, 0},
  };
  for (const DistanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.layer, 1, c.bevelEnd, 0, 0, {0, 0}, true);
    std::vector<double> expected = nearestDistances(c.layer, transparentCentres(c.layer));
    const std::vector<float> actual = readRed(builder_->heightTexture());
    ASSERT_EQ(actual.size(), expected.size());
    double worst = 0;
    for (size_t i = 0; i < actual.size(); ++i) {
      if (c.layer.alpha[i] < 0.01f) {
        ASSERT_EQ(actual[i], 0.0f) << "pixel " << i;
        continue;
      }
      const double height = std::min(expected[i] / c.bevelEnd, 1.0) * c.layer.alpha[i];
      worst = std::max(worst, std::abs(actual[i] - height) * c.bevelEnd / c.layer.alpha[i]);
    }
    std::cout << c.name << ": at most " << worst << " px from the distance to the nearest "
              << "transparent pixel's centre\n";
    EXPECT_LE(worst, 0.02);
  }
}

// What the gradient of a field looks like on a disc, over the band 3 to 40 px inside its rim:
// each pixel's angle between the gradient (central differences) and the direction towards the
// centre, and how far the field is from the distance to the circle.
struct RadialFigures {
  std::vector<double> angles;  // degrees, sorted
  double worstDistance = 0;    // px
  double mean() const {
    double sum = 0;
    for (double a : angles) sum += a;
    return sum / static_cast<double>(angles.size());
  }
  double percentile95() const { return angles[angles.size() * 95 / 100]; }
};

RadialFigures radialFigures(int size, double radius, const std::function<double(int, int)>& field) {
  RadialFigures figures;
  const double centre = size / 2.0;
  for (int y = 1; y < size - 1; ++y) {
    for (int x = 1; x < size - 1; ++x) {
      const double px = x + 0.5 - centre, py = y + 0.5 - centre;
      const double depth = radius - std::hypot(px, py);
      if (depth < 3 || depth > 40) continue;
      figures.worstDistance = std::max(figures.worstDistance, std::abs(field(x, y) - depth));
      const double gx = field(x + 1, y) - field(x - 1, y);
      const double gy = field(x, y + 1) - field(x, y - 1);
      const double cosine = (-gx * px - gy * py) / (std::hypot(gx, gy) * std::hypot(px, py));
      figures.angles.push_back(std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 / std::numbers::pi);
    }
  }
  std::sort(figures.angles.begin(), figures.angles.end());
  return figures;
}

// The field measures the distance to the shape's edge, not to pixel centres: on a 256 × 256
// antialiased disc of radius 80 (High, Bevel End 100) the gradient of the heights read back points
// along the radius, at most 1 degree off on average and 2 at the 95th percentile, and the
// distance they encode is within 0.5 px of 80 - r. The distance to the nearest transparent
// pixel's centre (the best a field of pixel-centre seeds can do, computed exactly here) fails
// both angles.
TEST_F(HeightMapGLTest, AntialiasedDiscGivesTheDistanceToItsCircle) {
  constexpr int kSize = 256;
  constexpr double kRadius = 80;
  const Layer layer = antialiasedDisc(kSize, kRadius);
  build(layer, 1, 100);
  const std::vector<float> heights = readRed(builder_->heightTexture());
  ASSERT_EQ(builder_->distanceLimit(), 100);
  const RadialFigures field = radialFigures(kSize, kRadius, [&](int x, int y) {
    const size_t i = static_cast<size_t>(y * kSize + x);
    return heights[i] * 100 / layer.alpha[i];
  });

  // Only the transparent pixels just outside the circle can be nearest to a point inside it.
  Points centres = transparentCentres(layer);
  std::erase_if(centres, [&](const auto& c) {
    return std::hypot(c.first - kSize / 2.0, c.second - kSize / 2.0) > kRadius + 2;
  });
  const std::vector<double> centreDistances = nearestDistances(layer, centres);
  const RadialFigures centreSeeds = radialFigures(kSize, kRadius, [&](int x, int y) {
    return centreDistances[static_cast<size_t>(y * kSize + x)];
  });

  std::cout << "gradient against the radius over " << field.angles.size() << " pixels: mean "
            << field.mean() << " deg, 95th percentile " << field.percentile95() << " deg, worst "
            << field.angles.back() << " deg; distance at most " << field.worstDistance
            << " px off. Pixel-centre seeds: mean " << centreSeeds.mean()
            << " deg, 95th percentile " << centreSeeds.percentile95() << " deg, distance "
            << centreSeeds.worstDistance << " px off\n";
  EXPECT_LE(field.mean(), 1.0);
  EXPECT_LE(field.percentile95(), 2.0);
  EXPECT_LE(field.worstDistance, 0.5);
  EXPECT_GT(centreSeeds.mean(), 1.0) << "the figures tell the old field from the new";
  EXPECT_GT(centreSeeds.percentile95(), 2.0);

  // At Medium the map is a 128 × 128 disc of radius 40, each pixel the mean of four.
  build(layer, 2, 100);
  const Layer reduced = reduce(layer, 2);
  const std::vector<float> halved = readRed(builder_->heightTexture());
  const RadialFigures medium = radialFigures(kSize / 2, kRadius / 2, [&](int x, int y) {
    const size_t i = static_cast<size_t>(y * kSize / 2 + x);
    return halved[i] * 50 / reduced.alpha[i];
  });
  std::cout << "at Medium: mean " << medium.mean() << " deg, 95th percentile "
            << medium.percentile95() << " deg; distance at most " << medium.worstDistance
            << " px off\n";
  EXPECT_LE(medium.worstDistance, 0.5);

  // The same disc in bytes, as an 8-bit layer is uploaded, read between its texels: the seed
  // filters them in float itself and finds the same edge (a driver's filter of 8-bit texels may
  // weigh them in a few bits).
  eightBitInput_ = true;
  build(layer, 2, 100);
  const std::vector<float> fromBytes = readRed(builder_->heightTexture());
  float worstDifference = 0;
  for (size_t i = 0; i < halved.size(); ++i) {
    worstDifference = std::max(worstDifference, std::abs(fromBytes[i] - halved[i]));
  }
  EXPECT_LE(worstDifference, 1e-5f) << "heights from bytes against heights from floats";
}

// A soft edge (a feathered mask, blurred artwork) is its contour at half the plateau: on discs of
// radius 80 on 256 x 256 whose alpha ramps linearly over 2, 3 and 6 px or falls as a Gaussian of
// sigma 2 (High, Bevel End 100), the distance the heights encode (h x limit / alpha) is within
// 0.25 px of the distance to the ramp's mid-circle, and their gradient points along the radius,
// at most 0.5 degree off on average and 1.5 at the 95th percentile: no streaks, which independent
// estimates of the edge from each pixel of a ramp would draw. Outside the contour, where the
// alpha still shows, so is the distance the map continues the heights with below 0 (minus g x
// limit) on a ramp wider than four pixels; on a narrower one the outermost pixels measure to the
// borders of the transparent pixels beyond them, as beside an antialiased edge. At Medium the
// 6 px ramp is one of 3 px on a 128 x 128 map, read between the layer's pixels.
TEST_F(HeightMapGLTest, SoftEdgesGiveTheDistanceToTheirMidCircle) {
  constexpr int kSize = 256;
  constexpr double kRadius = 80;
  struct SoftCase {
    std::string name;
    Layer layer;
    int32_t scale;
    double outsideChecked;  // how far beyond the mid-circle the continuation is checked
  };
  const SoftCase cases[] = {
      {"linear ramp of 2 px", rampDisc(kSize, kRadius, 2), 1, 0},
      {"linear ramp of 3 px", rampDisc(kSize, kRadius, 3), 1, 0},
      {"linear ramp of 6 px", rampDisc(kSize, kRadius, 6), 1, 3},
      {"Gaussian of sigma 2", gaussianDisc(kSize, kRadius, 2), 1, 5},
      {"linear ramp of 6 px at Medium", rampDisc(kSize, kRadius, 6), 2, 0},
  };
  for (const SoftCase& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.layer, c.scale, 100);
    const Layer map = reduce(c.layer, c.scale);
    const int size = map.width;
    const double radius = kRadius / c.scale, limit = builder_->distanceLimit();
    const std::vector<float> heights = readRed(builder_->heightTexture());
    const std::vector<float> below = readChannel(builder_->heightTexture(), 1);
    // The distance to the edge the maps encode, negative outside.
    const auto encoded = [&](int x, int y) {
      const size_t i = static_cast<size_t>(y * size + x);
      return below[i] < 0 ? below[i] * limit : heights[i] * limit / map.alpha[i];
    };
    const RadialFigures figures = radialFigures(size, radius, encoded);
    // Worst inside and outside, over the depths the flood reaches and the alpha shows.
    double worst[2] = {0, 0};
    int worstAt[2][2] = {{0, 0}, {0, 0}};
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const double depth = radius - std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0);
        const int side = map.at(x, y) >= 0.5f ? 0 : 1;
        if (depth > 40.0 / c.scale || map.at(x, y) < AlphaBlocks::kTransparent ||
            (side == 1 && depth < -c.outsideChecked)) {
          continue;
        }
        const double error = std::abs(encoded(x, y) - depth);
        if (error > worst[side]) worst[side] = error, worstAt[side][0] = x, worstAt[side][1] = y;
      }
    }
    std::cout << c.name << ": gradient against the radius over " << figures.angles.size()
              << " pixels: mean " << figures.mean() << " deg, 95th percentile "
              << figures.percentile95() << " deg, worst " << figures.angles.back()
              << " deg; distance at most " << worst[0] << " px off inside, " << worst[1]
              << " px outside up to " << c.outsideChecked << " px beyond the circle\n";
    EXPECT_LE(figures.mean(), 0.5);
    EXPECT_LE(figures.percentile95(), 1.5);
    for (const int side : {0, 1}) {
      const int x = worstAt[side][0], y = worstAt[side][1];
      EXPECT_LE(worst[side], 0.25)
          << (side == 0 ? "inside" : "outside") << " at (" << x << ", " << y
          << "): " << encoded(x, y) << " px against "
          << radius - std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0);
    }
  }
}

// Along a straight soft edge the contour's points lie on its line (a linear ramp, interpolated
// linearly between the pixels' centres, is its own contour), and the field measures the distance
// to the line between them, not to the nearest of them, whose distance would be too long by up
// to about a twentieth of a pixel two pixels in. On 128 x 128 float layers whose alpha ramps
// linearly across a line through the middle at several angles (Bevel End 40), the distances
// encoded within 3 px inside the line, and outside it on a ramp wider than four pixels (see
// SoftEdgesGiveTheDistanceToTheirMidCircle), are within 0.01 px of the exact ones.
TEST_F(HeightMapGLTest, AStraightSoftEdgeGivesTheDistanceToItsLine) {
  constexpr int kSize = 128;
  struct LineCase {
    double degrees;  // of the normal, towards the inside
    double width;    // of the ramp
  };
  for (const LineCase c :
       {LineCase{0, 3}, LineCase{17, 2}, LineCase{30, 4}, LineCase{45, 3}, LineCase{71, 6}}) {
    SCOPED_TRACE("normal at " + std::to_string(c.degrees) + " degrees, ramp of " +
                 std::to_string(c.width) + " px");
    const double nx = std::cos(c.degrees * std::numbers::pi / 180);
    const double ny = std::sin(c.degrees * std::numbers::pi / 180);
    const auto depth = [&](int x, int y) {
      return (x + 0.5 - kSize / 2.0) * nx + (y + 0.5 - kSize / 2.0) * ny + 0.3;
    };
    const Layer layer = makeLayer(kSize, kSize, [&](int x, int y) {
      return static_cast<float>(std::clamp(0.5 + depth(x, y) / c.width, 0.0, 1.0));
    });
    build(layer, 1, 40);
    const std::vector<float> heights = readRed(builder_->heightTexture());
    const std::vector<float> below = readChannel(builder_->heightTexture(), 1);
    double worst = 0;
    for (int y = 8; y < kSize - 8; ++y) {
      for (int x = 8; x < kSize - 8; ++x) {
        const size_t i = static_cast<size_t>(y * kSize + x);
        const double d = depth(x, y);
        const double outsideChecked = c.width > 4 ? 3 : 0;
        if (d > 3 || d < -outsideChecked || layer.alpha[i] < AlphaBlocks::kTransparent) continue;
        const double encoded = below[i] < 0 ? below[i] * 40.0 : heights[i] * 40.0 / layer.alpha[i];
        worst = std::max(worst, std::abs(encoded - d));
      }
    }
    std::cout << "normal at " << c.degrees << " degrees, ramp of " << c.width
              << " px: distance at most " << worst << " px off\n";
    EXPECT_LE(worst, 0.01);
  }
}

// Layers of one alpha: every pixel a seed (height 0), or none, when every pixel keeps the far
// coordinate and the full height, its alpha; Bevel End 0 must not divide by zero.
TEST_F(HeightMapGLTest, UniformLayersGiveZeroOrFullHeights) {
  struct Case {
    float alpha;
    double bevelEnd;
  };
  for (const Case c :
       {Case{0.0f, 30}, Case{0.005f, 30}, Case{0.01f, 30}, Case{1.0f, 30}, Case{1.0f, 0}}) {
    SCOPED_TRACE("alpha " + std::to_string(c.alpha) + " bevelEnd " + std::to_string(c.bevelEnd));
    const Layer layer = makeLayer(64, 64, [&](int, int) { return c.alpha; });
    build(layer, 1, c.bevelEnd);
    const std::vector<float> actual = readRed(builder_->heightTexture());
    ASSERT_TRUE(allFinite(actual));
    const std::vector<double> expected = exactHeights(layer, builder_->distanceLimit());
    for (size_t i = 0; i < actual.size(); ++i) {
      ASSERT_NEAR(actual[i], expected[i], 1e-5 * expected[i]) << "pixel " << i;
    }
  }
}

TEST_F(HeightMapGLTest, ZeroBevelEndMakesAFiniteStep) {
  build(disc(64, 20), 1, 0.0);
  const std::vector<float> heights = readRed(builder_->heightTexture());
  ASSERT_TRUE(allFinite(heights));
  const Layer layer = disc(64, 20);
  for (size_t i = 0; i < heights.size(); ++i) {
    if (layer.alpha[i] == 0.0f) {
      EXPECT_EQ(heights[i], 0.0f);
    } else {
      EXPECT_EQ(heights[i], 1.0f) << "pixel " << i << " inside the shape is at full height";
    }
  }
}

// How the side steps along a ray: every 0.0316 px as it once did whatever the ray's length, or
// at most 256 samples a ray (a step of len / 256 beyond about 8 px).
enum class SideSteps { Fine, Bounded };

struct Side {
  double height;    // the weighted average
  double coverage;  // the most alpha met
};

// The side at a pixel, computed directly: the weighted ray average of the heights, sampling
// them with clamp-to-edge bilinear filtering, and the most of the layer's alpha (`alphas`,
// sampled alike) the ray meets, the pixel's own included; the pixel's own height where the ray
// takes no sample.
Side expectedSide(const std::vector<float>& heights, const std::vector<float>& alphas, int w, int h,
                  int px, int py, double extrude, std::array<double, 2> center,
                  SideSteps steps = SideSteps::Bounded) {
  auto texel = [&](const std::vector<float>& map, int x, int y) {
    return static_cast<double>(
        map[static_cast<size_t>(std::clamp(y, 0, h - 1) * w + std::clamp(x, 0, w - 1))]);
  };
  auto bilinear = [&](const std::vector<float>& map, double x, double y) {
    const double fx = x - 0.5, fy = y - 0.5;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const double tx = fx - x0, ty = fy - y0;
    return (texel(map, x0, y0) * (1 - tx) + texel(map, x0 + 1, y0) * tx) * (1 - ty) +
           (texel(map, x0, y0 + 1) * (1 - tx) + texel(map, x0 + 1, y0 + 1) * tx) * ty;
  };
  const float strength = static_cast<float>(std::abs(extrude) / 200.0);
  const float fx = static_cast<float>(px + 0.5), fy = static_cast<float>(py + 0.5);
  const float dx = fx - static_cast<float>(center[0]), dy = fy - static_cast<float>(center[1]);
  const float len = std::hypot(dx, dy) * strength;
  const float fine = 1.0f / std::pow(10.0f, 1.5f);
  const float stepLength =
      std::min(steps == SideSteps::Fine ? fine : std::max(fine, len / 256.0f), len);
  double color = 0, samples = 0, coverage = texel(alphas, px, py);
  for (int k = 0;; ++k) {
    const float i = 1.0f + static_cast<float>(k) * stepLength;
    if (i > len) break;
    const float percent = i / len;
    const float weight = 1.0f - percent;
    const double x = fx + percent * dx * strength, y = fy + percent * dy * strength;
    color += bilinear(heights, x, y) * weight;
    samples += weight;
    coverage = std::max(coverage, bilinear(alphas, x, y));
  }
  return samples > 0 ? Side{color / samples, coverage} : Side{texel(heights, px, py), coverage};
}

// Centre (32.5, 32.5) puts pixel (32, 32) at distance 0 and (35, 36) at distance 5, where
// extrude 40 gives len exactly 1: one sample of weight 0. Centres 20,000 px and 10,000,000 px
// off the layer give rays of 4,000 px and of 2,000,000 px, past the 2^20 where a float counter
// stepping 0.0316 px stops advancing: 256 samples each. The direct average matches to 1e-4
// (float sums against double ones; measured 2e-7), and so does the silhouette's coverage.
TEST_F(HeightMapGLTest, SideIsTheRayAverageAndFiniteAtTheCentre) {
  const Layer layer = disc(64, 20);
  struct Case {
    double extrude;
    std::array<double, 2> center;
  };
  for (const Case c : {Case{1, {32.5, 32.5}}, Case{40, {32.5, 32.5}}, Case{40, {-20000, 32.5}},
                       Case{40, {-1e7, 32.5}}}) {
    SCOPED_TRACE("extrude " + std::to_string(c.extrude) + ", centre x " +
                 std::to_string(c.center[0]));
    build(layer, 1, 20, 0, c.extrude, c.center);
    const std::vector<float> heights = readRed(builder_->heightTexture());
    const std::vector<float> side = readRed(builder_->sideTexture());
    const std::vector<float> coverage = readChannel(builder_->sideTexture(), 3);
    ASSERT_TRUE(allFinite(side));
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const Side want = expectedSide(heights, layer.alpha, 64, 64, x, y, c.extrude, c.center);
        const size_t i = static_cast<size_t>(y * 64 + x);
        ASSERT_NEAR(side[i], want.height, 1e-4) << "pixel (" << x << ", " << y << ")";
        ASSERT_NEAR(coverage[i], want.coverage, 1e-4) << "pixel (" << x << ", " << y << ")";
      }
    }
    if (c.center[0] > 0) {
      EXPECT_EQ(side[32 * 64 + 32], heights[32 * 64 + 32]) << "the centre keeps its own height";
      EXPECT_EQ(side[36 * 64 + 35], heights[36 * 64 + 35]) << "len 1 keeps its own height";
    }
  }
}

// With the layer's alpha known, a ray's samples are fetched only along the stretch of it near the
// layer; elsewhere they add their weights alone. Rays across and along the diagonal of the cells
// that tell where the layer is cross gaps, faint dots and two bars: every pixel still gets the
// direct average and coverage, at the layer's own size and at half of it. (A walk that reads each
// point's cell one cell off misses a dot.)
TEST_F(HeightMapGLTest, ASideFetchedOnlyNearTheLayerIsStillTheRayAverage) {
  const Layer layer = makeLayer(96, 64, [](int x, int y) {
    if (x >= 40 && x < 48 && y >= 8 && y < 56) return 1.0f;
    if (x >= 72 && x < 80 && y >= 16 && y < 48) return 0.75f;
    // Single pixels, none on a cell's border rows or columns.
    for (const auto& [dx, dy] :
         {std::pair{20, 12}, {61, 50}, {88, 30}, {29, 43}, {59, 5}, {85, 58}, {12, 28}, {66, 27}}) {
      if (x == dx && y == dy) return 0.2f;
    }
    return 0.0f;
  });
  for (const auto& [scale, cx, cy] :
       {std::tuple{1, -60.0, 32.0}, {2, -60.0, 32.0}, {1, -40.0, -40.0}, {2, -40.0, -40.0}}) {
    SCOPED_TRACE("quality scale " + std::to_string(scale) + ", centre " + std::to_string(cx) +
                 ", " + std::to_string(cy));
    const std::array<double, 2> center = {cx / scale, cy / scale};
    buildWith(*builder_, *frame_, layer, scale, 12, 0, 40, center, false, true);
    const int w = builder_->mapSize()[0], h = builder_->mapSize()[1];
    const std::vector<float> heights = readRed(builder_->heightTexture());
    const std::vector<float> alphas = readChannel(builder_->heightTexture(), 3);
    const std::vector<float> side = readRed(builder_->sideTexture());
    const std::vector<float> coverage = readChannel(builder_->sideTexture(), 3);
    int met = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const Side want = expectedSide(heights, alphas, w, h, x, y, 40, center);
        const size_t i = static_cast<size_t>(y * w + x);
        ASSERT_NEAR(side[i], want.height, 1e-4) << "pixel (" << x << ", " << y << ")";
        ASSERT_NEAR(coverage[i], want.coverage, 1e-4) << "pixel (" << x << ", " << y << ")";
        met += want.coverage > 0 && alphas[i] == 0;
      }
    }
    EXPECT_GT(met, w * h / 8) << "rays from transparent pixels meet the layer";
  }
}

// Where an opaque bevel hides the side, the side is right wherever the side's surface reads it:
// within a pixel of a translucent one at the layer's own size, and in the linear filter's reach
// of the surface's nine samples around a translucent pixel at a reduced size. At the layer's
// own size most of an opaque disc's side is left undrawn; at a reduced one, marked by cells of
// the layer's 8 x 8 blocks, some of it. (Marking only the translucent pixels themselves leaves
// their neighbours' side unmade.)
TEST_F(HeightMapGLTest, ASideUnderAnOpaqueBevelIsDrawnWhereItsSurfaceReadsIt) {
  const Layer layer = makeLayer(96, 64, [](int x, int y) {
    const float disc = static_cast<float>(
        std::lround(ostra::test::discCoverage(x, y, 40, 30, 22, 8) * 255) / 255.0);
    if (x >= 70 && x < 86 && y >= 10 && y < 50) return 0.5f;
    return disc;
  });
  for (const int scale : {1, 2}) {
    SCOPED_TRACE("quality scale " + std::to_string(scale));
    const std::array<double, 2> center = {90.0 / scale, 60.0 / scale};
    buildWith(*builder_, *frame_, layer, scale, 12, 0, 40, center, false, true, true);
    const int w = builder_->mapSize()[0], h = builder_->mapSize()[1];
    const std::vector<float> heights = readRed(builder_->heightTexture());
    const std::vector<float> alphas = readChannel(builder_->heightTexture(), 3);
    const std::vector<float> side = readRed(builder_->sideTexture());
    const std::vector<float> coverage = readChannel(builder_->sideTexture(), 3);
    // The map pixels the surface reads around each translucent pixel of the layer.
    std::vector<bool> read(static_cast<size_t>(w * h), false);
    const double kx = static_cast<double>(w) / layer.width,
                 ky = static_cast<double>(h) / layer.height;
    for (int py = 0; py < layer.height; ++py) {
      for (int px = 0; px < layer.width; ++px) {
        if (layer.at(px, py) >= 1.0f) continue;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            int qx = px + dx, qy = py + dy, spanX = 0, spanY = 0;
            if (scale > 1) {
              qx = static_cast<int>(std::floor((px + 0.5 + dx) * kx - 0.5));
              qy = static_cast<int>(std::floor((py + 0.5 + dy) * ky - 0.5));
              spanX = spanY = 1;
            }
            for (int j = 0; j <= spanY; ++j) {
              for (int i = 0; i <= spanX; ++i) {
                read[static_cast<size_t>(std::clamp(qy + j, 0, h - 1) * w +
                                         std::clamp(qx + i, 0, w - 1))] = true;
              }
            }
          }
        }
      }
    }
    size_t checked = 0, hidden = 0, drawnElsewhere = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y * w + x);
        const Side want = expectedSide(heights, alphas, w, h, x, y, 40, center);
        if (!read[i]) {
          // Where a side would show but for the bevel over it.
          hidden += want.coverage > 0;
          drawnElsewhere += want.coverage > 0 && std::abs(side[i] - want.height) < 1e-4 &&
                            std::abs(coverage[i] - want.coverage) < 1e-4;
          continue;
        }
        ++checked;
        ASSERT_NEAR(side[i], want.height, 1e-4) << "pixel (" << x << ", " << y << ")";
        ASSERT_NEAR(coverage[i], want.coverage, 1e-4) << "pixel (" << x << ", " << y << ")";
      }
    }
    std::cout << "scale " << scale << ": " << checked << " pixels read; of " << hidden
              << " hidden with a side, " << drawnElsewhere << " drawn\n";
    EXPECT_GT(checked, 0u);
    EXPECT_GT(hidden, 100u) << "the case hides some side";
    if (scale == 1) {
      EXPECT_LT(drawnElsewhere * 2, hidden) << "the side drawn under the opaque bevel";
    } else {
      EXPECT_LT(drawnElsewhere, hidden) << "the side drawn under all of the opaque bevel";
    }
  }
}

// In range, the bounded side stays close to the side stepped every 0.0316 px. A corner centre
// and Extrude 40 give rays of up to 36 px, where the step grows to 0.14 px.
TEST_F(HeightMapGLTest, BoundedSideKeepsCloseToTheFineOneInRange) {
  const Layer layer = disc(128, 56);
  const std::array<double, 2> center = {0, 0};
  build(layer, 1, 30, 0, 40, center);
  const std::vector<float> heights = readRed(builder_->heightTexture());
  const std::vector<float> side = readRed(builder_->sideTexture());
  double worst = 0, apart = 0;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const double fine =
          expectedSide(heights, layer.alpha, 128, 128, x, y, 40, center, SideSteps::Fine).height;
      const double bounded = expectedSide(heights, layer.alpha, 128, 128, x, y, 40, center).height;
      worst = std::max(worst, std::abs(side[static_cast<size_t>(y * 128 + x)] - fine));
      apart = std::max(apart, std::abs(bounded - fine));
    }
  }
  std::cout << "side against the fine steps: worst " << worst << " (bounded against fine on the "
            << "CPU: " << apart << ")\n";
  EXPECT_LE(worst, 2e-3);
}

TEST_F(HeightMapGLTest, BlurRunsFromSmoothOneAndItsResultIsTheHeightMap) {
  const Layer layer = disc(64, 20);
  build(layer, 1, 20, 0.9);
  EXPECT_EQ(builder_->blur().program(), nullptr) << "smooth 0.9 must not blur";
  const GLuint unblurredTexture = builder_->heightTexture();
  const std::vector<float> unblurred = readRed(unblurredTexture);
  const std::vector<double> exact = exactHeights(layer, 20);
  for (size_t i = 0; i < unblurred.size(); ++i) ASSERT_NEAR(unblurred[i], exact[i], 0.05);

  build(layer, 1, 20, 3);
  ASSERT_NE(builder_->blur().program(), nullptr);
  EXPECT_NE(builder_->heightTexture(), unblurredTexture) << "the blur writes the other texture";
  const std::vector<float> blurred = readRed(builder_->heightTexture());
  ASSERT_TRUE(allFinite(blurred));
  // The blur of the unblurred map, computed directly, held inside the shape: the transparent
  // pixels stay at exactly 0, where the blur alone would have raised them.
  const std::vector<float> direct = ostra::test::directBlur(unblurred, 64, 64, 1, 3);
  double change = 0, worst = 0, spilled = 0;
  for (size_t i = 0; i < blurred.size(); ++i) {
    change = std::max(change, std::abs(static_cast<double>(blurred[i] - unblurred[i])));
    if (layer.alpha[i] == 0.0f) {
      ASSERT_EQ(blurred[i], 0.0f) << "pixel " << i << " outside the shape";
      spilled = std::max(spilled, static_cast<double>(direct[i]));
    } else {
      worst = std::max(worst, std::abs(static_cast<double>(blurred[i] - direct[i])));
    }
  }
  EXPECT_GT(change, 0.05) << "the blurred map differs from the unblurred one";
  EXPECT_LE(worst, 1e-3) << "inside the shape, the blur as computed directly";
  EXPECT_GT(spilled, 0.01) << "the case shows a blur that reaches past the edge";
  // The layer's alpha goes on unblurred, for the side's silhouette; blue, which the surface
  // reads, repeats the blurred red.
  EXPECT_EQ(readChannel(builder_->heightTexture(), 3), layer.alpha);
  EXPECT_EQ(readChannel(builder_->heightTexture(), 2), blurred);
}

TEST_F(HeightMapGLTest, TexturesAreReusedAtOneSizeAndRemadeForANewOne) {
  auto textureSize = [](GLuint texture) {
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    glBindTexture(GL_TEXTURE_2D, 0);
    return std::array<GLint, 2>{w, h};
  };
  // The textures the builder holds: every texture made since, but the layers the fixture
  // uploaded and the frame's own targets, one a frame.
  const ostra::test::GlTracker gl;
  const auto held = [&] { return gl.liveTextures() - inputs_.size() - frame_->targetCount(); };
  const Layer layer = disc(64, 20);
  const std::array<double, 2> center = {10, 10};
  build(layer, 1, 20);
  const size_t maps = held();
  const GLuint height = builder_->heightTexture();
  EXPECT_EQ(builder_->sideTexture(), 0u);

  // Same size: the maps are kept; the side goes into the one the heights are not in, beside a
  // byte for each 8 x 8 cell of the map that says where the layer is; only the blur needs a map
  // more. Each is let go by the next frame that does without.
  build(layer, 1, 20, 0, 40, center);
  const GLuint side = builder_->sideTexture();
  EXPECT_EQ(builder_->heightTexture(), height);
  EXPECT_NE(side, 0u);
  EXPECT_NE(side, height);
  EXPECT_EQ(held(), maps + 1) << "the side made a map of its own, or no cells";
  build(layer, 1, 20, 3, 40, center);
  EXPECT_EQ(held(), maps + 2);
  // The first frame without also lets the whole second map go; the next makes its half.
  build(layer, 1, 20, 0, 0.9, center);
  build(layer, 1, 20, 0, 0.9, center);
  EXPECT_EQ(held(), maps) << "the blur's intermediate or the side's cells outlived them";
  EXPECT_EQ(builder_->sideTexture(), 0u) << "no side pass, no side";

  // A new Quality at the same layer size: new textures at the reduced size.
  build(layer, 2, 20, 0, 0.9, center);
  EXPECT_EQ(textureSize(builder_->heightTexture()), (std::array<GLint, 2>{32, 32}));
  EXPECT_FALSE(glIsTexture(height)) << "the old maps went with their size";
  EXPECT_FALSE(glIsTexture(side));
  build(layer, 2, 20, 0, 40, center);
  EXPECT_EQ(textureSize(builder_->sideTexture()), (std::array<GLint, 2>{32, 32}));

  const GLuint lastHeight = builder_->heightTexture(), lastSide = builder_->sideTexture();
  builder_.reset();
  EXPECT_FALSE(glIsTexture(lastHeight));
  EXPECT_FALSE(glIsTexture(lastSide));
}

// The flood writes the second map only packed: it is held whole only while a look blurs or
// extrudes into it, and the heights are the same whichever way, at either parity of the flood's
// step count (Bevel End 20 and 40).
TEST_F(HeightMapGLTest, TheSecondMapIsHeldWholeOnlyForALookThatBlursOrExtrudes) {
  const ostra::test::GlTracker gl;
  // Columns of the float maps held at the reduced size (32 x 32): the layers and the frame's
  // targets are 64 rows, the blur's intermediate 16, the sides two floats a texel.
  const auto mapColumns = [&] {
    GLint columns = 0;
    for (GLuint texture : gl.liveTextureNames()) {
      GLint w = 0, h = 0, format = 0;
      glBindTexture(GL_TEXTURE_2D, texture);
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
      if (h == 32 && static_cast<GLenum>(format) == GL_RGBA32F) columns += w;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return columns;
  };
  const Layer layer = disc(64, 20);
  const std::array<double, 2> center = {16, 16};
  for (const double bevelEnd : {20.0, 40.0}) {
    SCOPED_TRACE("Bevel End " + std::to_string(bevelEnd));
    build(layer, 2, bevelEnd);
    EXPECT_EQ(mapColumns(), 32 + 16);
    const std::vector<float> plain = readRed(builder_->heightTexture());
    build(layer, 2, bevelEnd, 0, 20, center);
    EXPECT_EQ(mapColumns(), 32 + 32);
    EXPECT_EQ(readRed(builder_->heightTexture()), plain);
    build(layer, 2, bevelEnd, 3);
    EXPECT_EQ(mapColumns(), 32 + 32);
    // The first frame without uses the whole map and lets it go; the half is made after the
    // frame's readback, or else by the next frame.
    build(layer, 2, bevelEnd);
    EXPECT_EQ(mapColumns(), 32) << "the whole second map outlived the look that needed it";
    EXPECT_EQ(readRed(builder_->heightTexture()), plain);
    builder_->remakeSecondMap(*frame_);
    EXPECT_EQ(mapColumns(), 32 + 16);
    build(layer, 2, bevelEnd);
    EXPECT_EQ(mapColumns(), 32 + 16);
    EXPECT_EQ(readRed(builder_->heightTexture()), plain);
    build(layer, 2, bevelEnd, 3);
    build(layer, 2, bevelEnd);
    build(layer, 2, bevelEnd);
    EXPECT_EQ(mapColumns(), 32 + 16);
    EXPECT_EQ(readRed(builder_->heightTexture()), plain);
  }
}

// A builder keeps its flood's regions from frame to frame while nothing they follow changes:
// after a frame of another layer, Bevel End, Extrude, Smooth or Quality it builds what a fresh one
// builds.
TEST_F(HeightMapGLTest, AKeptBuilderBuildsWhatAFreshOneBuildsAfterAnyChange) {
  struct Case {
    std::string name;
    Layer layer;
    int32_t scale;
    double bevelEnd, smooth, extrude = 0;
  };
  // Discs far apart on a layer of many tiles: each frame's regions are a few of them, and the
  // big one's middle lies beyond every Bevel End here.
  const auto discAt = [](double cx, double cy, double r) {
    return makeLayer(192, 96, [=](int x, int y) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      return dx * dx + dy * dy <= r * r ? 1.0f : 0.0f;
    });
  };
  const Layer small = discAt(24, 24, 12), big = discAt(140, 48, 40);
  const std::vector<Case> cases = {
      // Bevel End 6 and 17 flood in an odd count of steps, 12 in an even one: the seed's map
      // changes sides at one size, over what the side, the blur or the other count left.
      {"first", small, 1, 6, 0},         {"the same again", small, 1, 6, 0},
      {"another layer", big, 1, 6, 0},   {"Bevel End 12", big, 1, 12, 0},
      {"Bevel End 17", big, 1, 17, 0},   {"Bevel End 32", big, 1, 32, 0},
      {"Extrude 20", big, 1, 32, 0, 20}, {"Bevel End 12 after the side", big, 1, 12, 0},
      {"Smooth 8", big, 1, 32, 8},       {"Bevel End 12 after the blur", big, 1, 12, 0},
      {"Quality Medium", big, 2, 32, 8}, {"the first again", small, 1, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buildWith(*builder_, *frame_, c.layer, c.scale, c.bevelEnd, c.smooth, c.extrude, {96, 48},
              false, true);
    const std::vector<float> kept = readRed(builder_->heightTexture());
    std::vector<float> fresh;
    {
      RenderFrame frame;
      HeightMapBuilder builder;
      buildWith(builder, frame, c.layer, c.scale, c.bevelEnd, c.smooth, c.extrude, {96, 48}, false,
                true);
      fresh = readRed(builder.heightTexture());
    }
    EXPECT_EQ(kept, fresh);
    EXPECT_GT(*std::max_element(kept.begin(), kept.end()), 0.5f) << "a map of no bevel";
  }
}

// A rendering thread builds with a builder and frame of its own, made and released in its own
// context while the shared context's builder keeps its maps: the maps are the same.
TEST_F(HeightMapGLTest, BuildsTheSameMapsWithABuilderOfARenderThreadsOwn) {
  const Layer layer = disc(64, 20);
  build(layer, 1, 20);
  const std::vector<float> onShared = readRed(builder_->heightTexture());
  glFinish();
  wglMakeCurrent(nullptr, nullptr);

  std::vector<float> onThread;
  std::thread([&] {
    testing::internal::CaptureStdout();
    threadContext()->makeCurrent();
    testing::internal::GetCapturedStdout();
    {
      RenderFrame frame;
      HeightMapBuilder builder;
      buildWith(builder, frame, layer, 1, 20);
      onThread = readRed(builder.heightTexture());
      EXPECT_EQ(glGetError(), GL_NO_ERROR);
    }
    glFinish();
    wglMakeCurrent(nullptr, nullptr);
  }).join();
  sharedContext()->makeCurrent();

  EXPECT_EQ(onThread, onShared);
  EXPECT_EQ(readRed(builder_->heightTexture()), onShared) << "the shared builder's maps stay";
  EXPECT_GT(*std::max_element(onThread.begin(), onThread.end()), 0.9f);
}

}  // namespace

// The work a timed frame reports for the benchmark's cost model, counted independently: a
// 64 x 64 layer at half size is a 32 x 32 map of RGBA32F texels, whose seed draws a fragment for
// two pixels and weighs four of the layer's texels for each of the twelve samples both pixels'
// neighbourhoods lie in; Bevel End 20 is 10 map pixels, reached by steps 8, 4, 2 and 1, then 2
// and 1 again: six jump-flood draws. The first five draw packed maps, one fragment for two
// pixels fetching the nine texels both share; the last fetches two texels a row for each pixel
// and its side.
TEST_F(HeightMapGLTest, ATimedFrameReportsTheWorkOfEachPass) {
  const auto value = ostra::test::PassTimesFile::value;
  struct Case {
    double smooth, extrude;
  };
  for (const Case c : {Case{0, 0}, Case{3, 0}, Case{0, 20}}) {
    SCOPED_TRACE("smooth " + std::to_string(c.smooth) + ", extrude " + std::to_string(c.extrude));
    std::string line;
    {
      const ostra::test::PassTimesFile times("height_map_pass_work.txt");
      {
        PassTimer::Frame timing(timer_);
        build(disc(64, 20), 2, 20, c.smooth, c.extrude, {16, 16});
        timing.complete();
      }
      line = times.firstLine();
    }
    constexpr double kPixels = 32 * 32;
    constexpr double kFragments = kPixels / 2;
    // A fragment for two pixels: a 4 x 3 block of samples, four texels each at half size.
    EXPECT_EQ(value(line, "texels_seed"), 4 * 12 * kFragments);
    EXPECT_EQ(value(line, "read_seed"), 64 * 64 * 16) << "the whole layer, once";
    // Five packed steps of nine texels a fragment, the last two texels a row and the side.
    EXPECT_EQ(value(line, "texels_jump_flood"), 5 * 9 * kFragments + 7 * kPixels);
    EXPECT_EQ(value(line, "written_jump_flood"), 5 * kFragments * 16 + kPixels * 16);
    // Packed maps of half the bytes, and the sides (4 bytes a pixel).
    EXPECT_EQ(value(line, "read_jump_flood"), 6 * kFragments * 16 + kPixels * 4);
    EXPECT_EQ(value(line, "written_blur") > 0, c.smooth >= 1);
    EXPECT_EQ(value(line, "texels_side") > kPixels, c.extrude >= 1) << "rays of many samples";
  }
}
