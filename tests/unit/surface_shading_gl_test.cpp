// The surface shading against a CPU model of it written from the shading formulas, not from the
// shader's text: every pixel of a small frame rendered by the renderer (flat plateau, slope,
// extrusion side, the feathered edge), under point and parallel lights, for the colour maps whose
// colour can be computed, its expected colour worked out from the height and side maps read back
// and the settings, and compared with the frame's output bytes within 2 levels.
#include <gtest/gtest.h>

#include <glbinding/gl33core/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "plugin/bevel/bevel_renderer.h"
#include "plugin/bevel/regions/frame_regions.h"
#include "plugin/bevel/relief/height_map_builder.h"
#include "plugin/gpu/render_frame.h"
#include "tests/support/alpha_blocks_of.h"
#include "tests/support/gl_read.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/gl_upload.h"

using namespace gl33core;
using namespace Kestrix::Bevel;

namespace {

constexpr int kSize = 64;
constexpr double kPi = 3.14159265358979;

struct Vec3 {
  double x = 0, y = 0, z = 0;
  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
  Vec3 operator*(double k) const { return {x * k, y * k, z * k}; }
  double dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
  double length() const { return std::sqrt(dot(*this)); }
  Vec3 unit() const { return *this * (1.0 / length()); }
};

double smoothstep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// A map read back from the GPU, sampled as the surface samples it: bilinear between texel
// centres, the edge texel beyond the edge. Channel 2 holds the height, 1 its continuation below
// 0 outside the layer's edge (0 inside), 3 the side's coverage.
enum Channel { kBelow = 1, kHeight = 2, kCoverage = 3 };
// At a reduced Quality the map is `size` pixels a side, fewer than the frame's: a map pixel spans
// `scale` of the frame's a side, the last one past the frame's edge.
struct Map {
  std::vector<float> rgba;
  int size = kSize;
  int scale = 1;
  double at(int x, int y, Channel channel) const {
    x = std::clamp(x, 0, size - 1);
    y = std::clamp(y, 0, size - 1);
    return rgba[static_cast<size_t>((y * size + x) * 4 + channel)];
  }
  double sample(double u, double v, Channel channel = kHeight) const {
    const double fx = u * kSize / scale - 0.5, fy = v * kSize / scale - 0.5;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const double tx = fx - x0, ty = fy - y0;
    return (at(x0, y0, channel) * (1 - tx) + at(x0 + 1, y0, channel) * tx) * (1 - ty) +
           (at(x0, y0 + 1, channel) * (1 - tx) + at(x0 + 1, y0 + 1, channel) * tx) * ty;
  }
};

// Coordinates beyond 0..1 are mirrored, a flip at every whole step.
double mirrored(double p) {
  const double f = p - std::floor(p);
  return static_cast<int64_t>(std::floor(p)) % 2 == 0 ? f : 1 - f;
}

// What one surface pass is given: the shaping and edge values and the light strengths as the
// bevel and the side each receive them.
struct PassValues {
  double startClip, exponent, edgeClip, edgeFeather, strength1, strength2, ambient;
};

struct Light {
  double type;  // 0 point, 1 parallel
  Vec3 position, target, color;
};

// Everything the CPU model needs besides the maps; colours of the maps as functions of the
// displaced texture coordinate.
struct Scene {
  Light lights[2];
  double metallic, roughness, bevelHeight;
  std::function<Vec3(double, double)> albedo;
};

struct Shade {
  Vec3 color;  // clamped to 0..1, straight
  double alpha;
  double shaped;  // the shaped height at the pixel
};

// The Cook-Torrance model: GGX distribution, Smith-Schlick geometry, Schlick Fresnel; the light
// falls off with the cube of its distance and scales with the albedo's luma.
Vec3 lightUp(const Scene& s, const Light& l, double strength, const Vec3& point, const Vec3& n,
             const Vec3& v, const Vec3& albedo) {
  const Vec3 toLight = l.type == 0 ? l.position - point : l.position - l.target;
  const Vec3 dir = toLight.unit();
  const Vec3 half = (v + dir).unit();
  const double distance = toLight.length();
  const double luma = 0.2125 * albedo.x + 0.7154 * albedo.y + 0.0721 * albedo.z;
  const Vec3 radiance = l.color * (luma * strength / (distance * distance * distance));

  const double a2 = std::pow(s.roughness, 4);
  const double nh = std::max(n.dot(half), 0.0);
  const double d = nh * nh * (a2 - 1) + 1;
  const double distribution = a2 / (kPi * d * d);
  const double k = (s.roughness + 1) * (s.roughness + 1) / 8;
  const double nl = std::max(n.dot(dir), 0.0), nv = std::max(n.dot(v), 0.0);
  const double geometry = nl / (nl * (1 - k) + k) * (nv / (nv * (1 - k) + k));
  const double f0 = 0.04 + (1 - 0.04) * s.metallic;
  const double schlick = std::pow(std::max(1 - std::max(half.dot(v), 0.0), 0.0), 5);
  const double fresnel = f0 + (1 - f0) * schlick;  // the same in every channel
  const double specular = distribution * geometry * fresnel / (4 * nv * nl + 0.001);
  const double diffuse = (1 - fresnel) * (1 - s.metallic) / kPi;
  return (albedo * diffuse + Vec3{specular, specular, specular}) * radiance * nl;
}

// The rise from the bevel's start to its end, bent by the exponent: the shaped height.
double shapedHeight(const PassValues& p, double h) {
  const double rise = p.startClip >= 1 ? (h >= 1 ? 1.0 : 0.0) : smoothstep(p.startClip, 1, h);
  return std::pow(rise, p.exponent);
}

// The lowest height whose shaped height passes the edge clip, found by bisection; 0 when that is
// the layer's own edge, 2 when no height passes.
double cutLine(const PassValues& p) {
  if (shapedHeight(p, 1) <= p.edgeClip) return 2;
  double low = 0, high = 1;
  for (int i = 0; i < 60; ++i) {
    const double mid = (low + high) / 2;
    (shapedHeight(p, mid) > p.edgeClip ? high : low) = mid;
  }
  return high < 1e-9 ? 0 : high;
}

// One pass at pixel (x, y): `coverage` is the silhouette's there (the layer's alpha for the
// bevel, the side map's own for the side).
Shade shade(const Scene& s, const PassValues& p, const Map& map, double coverage, int x, int y) {
  const double u = (x + 0.5) / kSize, v = (y + 0.5) / kSize, px = 1.0 / kSize;
  // Neighbours by their offset in pixels, right and down positive: the height, and the shaped
  // height continued below the edge as its mirror image.
  const auto height = [&](int dx, int dy, Channel channel = kHeight) {
    return map.sample(mirrored(u + dx * px), mirrored(v + dy * px), channel);
  };
  const auto at = [&](int dx, int dy) {
    const double h = height(dx, dy) + height(dx, dy, kBelow);
    return h >= 0 ? shapedHeight(p, h) : -shapedHeight(p, -h);
  };
  // A Scharr-like kernel over f: the slope towards +x and towards -y, in units of 32 per pixel.
  const auto slopes = [](const std::function<double(int, int)>& f) {
    return std::array<double, 2>{
        3 * f(1, -1) + 10 * f(1, 0) + 3 * f(1, 1) - 3 * f(-1, -1) - 10 * f(-1, 0) - 3 * f(-1, 1),
        3 * f(1, -1) + 10 * f(0, -1) + 3 * f(-1, -1) - 3 * f(1, 1) - 10 * f(0, 1) - 3 * f(-1, 1)};
  };
  const auto [gx, gy] = slopes(at);
  // The normal faces the camera (-z).
  const Vec3 n = Vec3{-gx, gy, -1}.unit();
  const double raw = map.sample(u, v);
  const double w = shapedHeight(p, raw);
  const Vec3 albedo = s.albedo(u - w * n.x * s.bevelHeight, v - w * n.y * s.bevelHeight);

  const Vec3 point{u, v, 0};
  const Vec3 view = (Vec3{0.5, 0.5, -1} - point).unit();
  const Vec3 lit = albedo * p.ambient +
                   lightUp(s, s.lights[0], p.strength1, point, n, view, albedo) +
                   lightUp(s, s.lights[1], p.strength2, point, n, view, albedo);

  // The cut inside the shape: a ramp one pixel wide across the line where the shaped height
  // passes the edge clip, from the pixel's signed distance to it (height over slope); Edge
  // Feather's ramp above it starts half a pixel further out.
  const auto [sx, sy] = slopes([&](int dx, int dy) { return height(dx, dy); });
  const double slope = std::hypot(sx, sy) / 32;
  const double line = cutLine(p);
  double cut = 1;
  if (line > 0 && !(raw >= 1 && line <= 1)) {
    cut = std::clamp(0.5 + (raw - line) / std::max(slope, 1e-6), 0.0, 1.0);
  }
  const double top = p.edgeClip + (1 - p.edgeClip) * p.edgeFeather;
  const double feather =
      top <= p.edgeClip ? 1.0 : smoothstep(p.edgeClip, top, shapedHeight(p, raw + 0.5 * slope));
  const auto unit = [](double c) { return std::clamp(c, 0.0, 1.0); };
  return {{unit(lit.x), unit(lit.y), unit(lit.z)}, std::min({coverage, cut, feather}), w};
}

// The warped field of Golden and Cyber Punk, and Rainbow, at a texture coordinate.
double warpedField(double u, double v, double mapSize, double evolution) {
  double qx = 7 * (u - 0.5), qy = 7 * (v - 0.5);
  for (double i = 1; i < 44.4 - mapSize * 4; i *= 1.1) {
    const double ox = qx + 0.5 / i * std::cos(i * qy + evolution * 0.297 + 0.03 * i) + 1.3;
    const double oy = qy + 0.5 / i * std::cos(i * qx + evolution * 0.414 + 0.03 * (i + 10)) + 1.9;
    qx = ox;
    qy = oy;
  }
  return 0.43 * (0.5 * std::sin(3 * qx) + 0.5 + 0.5 * std::sin(3 * qy) + 0.5 +
                 std::sin(1.3 * qx + 1.7 * qy));
}

Vec3 rainbow(double u, double v, double mapSize, double evolution) {
  double x = u * 2 - 1, y = v * 2 - 1;
  for (int i = 1; i < 44 - static_cast<int>(mapSize * 4); ++i) {
    const double nx = x + 0.5 / i * std::cos(i * y + evolution * 11 / 37 + 0.03 * i) + 1.3;
    const double ny = y + 0.5 / i * std::cos(i * x + evolution * 17 / 41 + 0.03 * (i + 10)) + 1.9;
    x = nx;
    y = ny;
  }
  return {0.5 * std::sin(3 * x) + 0.5, 0.5 * std::sin(3 * y) + 0.5, std::sin(1.3 * x + 1.7 * y)};
}

// The Map Layer of the Custom Layer case: red rises left to right, green top to bottom, blue is
// constant; as the surface samples it linearly, its colour at any point inside is the ramp's.
constexpr int kMapSize = 16;
Vec3 mapLayerRamp(double u, double v) {
  const auto ramp = [](double t) {
    // Texel i holds i / 15, at its centre (i + 0.5) / 16; clamped beyond the outer centres.
    return std::clamp((t * kMapSize - 0.5) / (kMapSize - 1), 0.0, 1.0);
  };
  return {ramp(mirrored(u)), ramp(mirrored(v)), 0.25};
}

GLuint uploadHostOrder(const std::vector<std::array<float, 4>>& argb, int width, int height) {
  std::vector<float> texels;
  for (const auto& texel : argb) texels.insert(texels.end(), texel.begin(), texel.end());
  return ostra::test::uploadTextureRgba(texels, width, height);
}

// An opaque disc of radius 22 on the transparent 64 × 64 layer.
float discAlpha(int x, int y) {
  const double dx = x + 0.5 - 32, dy = y + 0.5 - 32;
  return dx * dx + dy * dy <= 22.0 * 22.0 ? 1.0f : 0.0f;
}

// A layer of white pixels with the given alpha, in the host's order (A, R, G, B).
GLuint uploadWhite(const std::function<float(int, int)>& alphaAt) {
  std::vector<std::array<float, 4>> texels;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) texels.push_back({alphaAt(x, y), 1, 1, 1});
  }
  return uploadHostOrder(texels, kSize, kSize);
}

GLuint uploadMapLayer() {
  std::vector<std::array<float, 4>> texels;
  for (int y = 0; y < kMapSize; ++y) {
    for (int x = 0; x < kMapSize; ++x) {
      texels.push_back({1, x / 15.0f, y / 15.0f, 0.25f});
    }
  }
  return uploadHostOrder(texels, kMapSize, kMapSize);
}

struct ShadingCase {
  const char* name;
  std::function<void(BevelRenderer&)> settings;  // on top of the common ones below
};

// The defaults of the parameters, in the renderer's units, and a short bevel.
void setDefaults(BevelRenderer& r) {
  r.bevelStart = 0, r.bevelEnd = 12, r.bevelHeight = 1, r.gamma = 2.2;
  r.smooth = 0, r.extrude = 0, r.edgeClip = 0, r.edgeFeather = 0;
  r.solidColor[0] = r.solidColor[1] = r.solidColor[2] = 155 / 255.0;
  r.mapSize = 1, r.mapEvolution = 0, r.metallic = 1, r.roughness = 0.45, r.ambient = 0.55;
  r.extrusionDarken = 0.2, r.quality = 0;
  r.light1Type = 0, r.light1Position[0] = 6.4, r.light1Position[1] = 0, r.light1Height = 0.36;
  r.light1Color[0] = 83 / 255.0, r.light1Color[1] = 66 / 255.0, r.light1Color[2] = 49 / 255.0;
  r.light1Intensity = 1;
  r.light2Type = 0, r.light2Position[0] = 57.6, r.light2Position[1] = 64, r.light2Height = 0.8;
  r.light2Color[0] = 10 / 255.0, r.light2Color[1] = 30 / 255.0, r.light2Color[2] = 80 / 255.0;
  r.light2Intensity = 1;
}

// An uploaded layer (deleted here) rendered as a frame is: the output's bytes, alpha first.
std::vector<uint8_t> renderOutput(RenderFrame& frame, BevelRenderer& r, GLuint input, int width,
                                  int height) {
  frame.resize(width, height, true);
  // As the host's Render begins a frame whose bevel writes the host's pixels and has no side.
  if (r.writesHostOrder && !r.drawsSide()) {
    frame.beginOutputFrame();
  } else {
    frame.beginFrame(false, false);
  }
  PassTimer timer;
  QuadGeometry quad;
  Executor executor(frame, timer, quad);
  r.render(executor, input, FrameWindow::whole(width, height));
  glDeleteTextures(1, &input);
  frame.convertToOutput(1.0f, r.drewEverywhere ? nullptr : &r.drawnArea);
  std::vector<uint8_t> argb(static_cast<size_t>(width * height * 4));
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, argb.data());
  return argb;
}

// A 64 × 64 white layer of the given alpha, rendered.
std::vector<uint8_t> renderLayer(RenderFrame& frame, BevelRenderer& r,
                                 const std::function<float(int, int)>& alphaAt) {
  return renderOutput(frame, r, uploadWhite(alphaAt), kSize, kSize);
}

// The scene as the shading formulas define it: positions over the layer's size, lights at minus
// their height, Map Evolution in tens of degrees (360 degrees is 36).
Scene sceneOf(const BevelRenderer& r) {
  const auto light = [](int32_t type, const double(&pos)[2], double height,
                        const double(&target)[2], const double(&color)[4]) {
    return Light{static_cast<double>(type),
                 {pos[0] / kSize, pos[1] / kSize, -height},
                 {target[0] / kSize, target[1] / kSize, 0},
                 {color[0], color[1], color[2]}};
  };
  Scene scene{
      {light(r.light1Type, r.light1Position, r.light1Height, r.light1Target, r.light1Color),
       light(r.light2Type, r.light2Position, r.light2Height, r.light2Target, r.light2Color)},
      r.metallic,
      r.roughness,
      r.bevelHeight,
      {}};
  const double evolution = r.mapEvolution / 10;
  const double mapSize = r.mapSize;
  switch (static_cast<int>(r.mapType)) {
    case 0:
      scene.albedo = [grey = r.solidColor[0]](double, double) { return Vec3{grey, grey, grey}; };
      break;
    case 1:
      scene.albedo = mapLayerRamp;
      break;
    case 2:
      scene.albedo = [=](double u, double v) {
        const double f = warpedField(u, v, mapSize, evolution);
        return Vec3{f + 0.6, 0.2 + 0.75 * f, 0.2};
      };
      break;
    default:
      scene.albedo = [=](double u, double v) { return rainbow(u, v, mapSize, evolution); };
  }
  return scene;
}

// The bevel's pass: its gamma, full strengths, the edge as set (Edge Clip 50 % and Edge Feather
// 100 % ramp from 0.5 to 0.55).
PassValues bevelPass(const BevelRenderer& r) {
  return {r.bevelStart / r.bevelEnd, 1 / r.gamma,       r.edgeClip, r.edgeFeather * 0.1,
          r.light1Intensity,         r.light2Intensity, r.ambient};
}

class SurfaceShadingGLTest : public ostra::test::GLTestBase {};

TEST_F(SurfaceShadingGLTest, EveryPixelMatchesTheCpuModel) {
  const ShadingCase cases[] = {
      // Metallic 100 %: no diffuse term at all; Gamma 2.2 bends the bevel by 1 / 2.2.
      {"colour, point lights, metallic", [](BevelRenderer&) {}},
      {"colour, point and parallel light, dielectric, gamma 1",
       [](BevelRenderer& r) {
         r.metallic = 0;
         r.gamma = 1;
         r.light2Type = 1;
         r.light2Target[0] = 40, r.light2Target[1] = 20;
       }},
      {"extruded, parallel and point light, feathered edge clip",
       [](BevelRenderer& r) {
         r.metallic = 0.3;
         r.light1Type = 1;
         r.light1Target[0] = 10, r.light1Target[1] = 50;
         r.extrude = 20;
         r.extrudeCenter[0] = -40, r.extrudeCenter[1] = -20;
         r.extrusionDarken = 0.2;
         r.edgeClip = 0.5;
         r.edgeFeather = 1;
       }},
      {"custom layer, displaced along the slope",
       [](BevelRenderer& r) {
         r.mapType = MapType::CustomLayer;
         r.mapLayerTexture.reset(uploadMapLayer());
         r.metallic = 0.5;
         r.bevelHeight = 0.4;
       }},
      {"rainbow, evolution 360 degrees",
       [](BevelRenderer& r) {
         r.mapType = MapType::Rainbow;
         r.mapSize = 10;
         r.mapEvolution = 360;
         r.metallic = 0;
       }},
      {"edge clip 30 %, the cut's own ramp", [](BevelRenderer& r) { r.edgeClip = 0.3; }},
      {"bevel start at a third, cut there, extruded",
       [](BevelRenderer& r) {
         r.bevelStart = 4;
         r.extrude = 30;
         r.extrudeCenter[0] = -30, r.extrudeCenter[1] = 32;
       }},
      {"golden, evolution 360 degrees, extruded",
       [](BevelRenderer& r) {
         r.mapType = MapType::Golden;
         r.mapSize = 10;
         r.mapEvolution = 360;
         r.extrude = 30;
         r.extrudeCenter[0] = 32, r.extrudeCenter[1] = 90;
       }},
      // The reduced maps, a half and a third of the frame a side (22 pixels for 64: the last
      // reaching past the frame's edge), sampled between their texels' centres.
      {"quality medium, extruded, point and parallel light",
       [](BevelRenderer& r) {
         r.quality = 1;
         r.metallic = 0.2;
         r.light2Type = 1;
         r.light2Target[0] = 40, r.light2Target[1] = 20;
         r.extrude = 10;
         r.extrudeCenter[0] = -40, r.extrudeCenter[1] = -20;
       }},
      {"quality low, edge clip 30 %, gamma 1",
       [](BevelRenderer& r) {
         r.quality = 2;
         r.gamma = 1;
         r.edgeClip = 0.3;
       }},
  };
  // Both ways a frame reaches the host's pixels: converted from the frame's target, and written
  // by the surface itself (straight into the output, or composited over the side), as the
  // host's Render draws.
  for (const bool hostOrder : {false, true}) {
    for (const ShadingCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (hostOrder ? ", written by the surface" : ", converted"));
      BevelRenderer r;
      setDefaults(r);
      c.settings(r);
      r.writesHostOrder = hostOrder;
      const std::vector<uint8_t> argb = renderLayer(frame(), r, discAlpha);
      const int mapSize = r.heightMapBuilder->mapSize()[0];
      const int scale = r.heightMapBuilder->qualityScale();
      const Map heights{
          ostra::test::readTextureRgba(r.heightMapBuilder->heightTexture(), mapSize, mapSize),
          mapSize, scale};
      // A frame without Extrude or Smooth makes no side map.
      const GLuint sideTexture = r.heightMapBuilder->sideTexture();
      const Map side{sideTexture != 0 ? ostra::test::readTextureRgba(sideTexture, mapSize, mapSize)
                                      : std::vector<float>(mapSize * mapSize * 4, 0.0f),
                     mapSize, scale};
      const Scene scene = sceneOf(r);
      const PassValues bevel = bevelPass(r);
      // The side: gamma 1, strengths times (1 - darken) / 2, a tenth of the edge clip and a
      // twentieth of the feather (Edge Feather 100 %: 0.05 to about 0.055).
      const double darken = (1 - r.extrusionDarken) / 2;
      const PassValues sidePass{bevel.startClip,
                                1,
                                0.1 * r.edgeClip,
                                bevel.edgeFeather / 20,
                                darken * r.light1Intensity,
                                darken * r.light2Intensity,
                                darken * r.ambient};

      int worst = 0, compared = 0, flat = 0, sloped = 0, onSide = 0, partial = 0;
      std::string worstText;
      for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
          const Shade b = shade(scene, bevel, heights, discAlpha(x, y), x, y);
          Vec3 color = b.color * b.alpha;
          double alpha = b.alpha;
          if (r.extrude >= 1) {
            // The bevel over the side, both premultiplied.
            const double silhouette = side.sample((x + 0.5) / kSize, (y + 0.5) / kSize, kCoverage);
            const Shade s = shade(scene, sidePass, side, silhouette, x, y);
            color = color + s.color * (s.alpha * (1 - b.alpha));
            alpha = b.alpha + s.alpha * (1 - b.alpha);
            onSide += b.alpha < 0.5 && s.alpha > 0.5;
          }
          const uint8_t* got = &argb[static_cast<size_t>((y * kSize + x) * 4)];
          const double want[4] = {alpha, color.x / alpha, color.y / alpha, color.z / alpha};
          for (int ch = 0; ch < (alpha * 255 >= 1 ? 4 : 1); ++ch) {
            const int difference =
                std::abs(got[ch] - static_cast<int>(std::lround(want[ch] * 255)));
            if (difference > worst) {
              worst = difference;
              worstText = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") channel " +
                          std::to_string(ch) + ": " + std::to_string(got[ch]) + " against " +
                          std::to_string(want[ch] * 255);
            }
          }
          ++compared;
          flat += b.alpha == 1 && b.shaped == 1;
          sloped += b.alpha == 1 && b.shaped > 0.05 && b.shaped < 0.95;
          partial += b.alpha > 0 && b.alpha < 1;
        }
      }
      std::cout << c.name << ": worst " << worst << " levels " << worstText << "; flat " << flat
                << ", sloped " << sloped << ", side showing " << onSide << ", on the alpha ramp "
                << partial << "\n";
      EXPECT_LE(worst, 2) << worstText;
      EXPECT_GT(flat, 50);
      EXPECT_GT(sloped, 300);
      if (r.extrude >= 1) {
        EXPECT_GT(onSide, 50);
      }
      if (r.edgeFeather > 0 || r.edgeClip > 0 || r.bevelStart > 0) {
        EXPECT_GT(partial, 10) << "the bevel's alpha ramp";
      }
    }
  }
}

// A hard-edged square keeps its straight edges, its corners and the field such a layer always
// had: its alpha is exactly the layer's, and its colour is the shading of the distance from each
// pixel's centre to the nearest centre of a transparent pixel (the heights counted up to the
// bevel's end, continued below 0 outside), within 2 levels everywhere. At the parameters' Bevel
// End of 100 and at a short one that leaves a plateau, whose crest a shift of half a pixel would
// move across a whole row.
TEST_F(SurfaceShadingGLTest, HardEdgedSquareKeepsItsEdgesAndCorners) {
  const auto inSquare = [](double x, double y) { return x >= 16 && x < 48 && y >= 16 && y < 48; };
  const auto squareAlpha = [&](int x, int y) { return inSquare(x, y) ? 1.0f : 0.0f; };
  for (const double bevelEnd : {100.0, 12.0}) {
    SCOPED_TRACE("Bevel End " + std::to_string(bevelEnd));
    BevelRenderer r;
    setDefaults(r);
    r.bevelEnd = bevelEnd;
    r.hardEdgedLayer = true;
    const std::vector<uint8_t> argb = renderLayer(frame(), r, squareAlpha);

    // The exact maps: inside, the distance to the nearest transparent pixel's centre (the next
    // one out along the row or the column); outside, to the nearest centre of the ring of
    // transparent pixels around the square, signed.
    Map exact;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const double cx = x + 0.5, cy = y + 0.5;
        const double outX = std::max({15.5 - cx, cx - 48.5, 0.0}),
                     outY = std::max({15.5 - cy, cy - 48.5, 0.0});
        const double distance = inSquare(x, y)
                                    ? std::min({cx - 15.5, 48.5 - cx, cy - 15.5, 48.5 - cy})
                                    : std::hypot(outX, outY);
        const double height = std::min(distance / bevelEnd, 1.0);
        const float inside = squareAlpha(x, y);
        exact.rgba.insert(exact.rgba.end(), {inside * float(height), (inside - 1) * float(height),
                                             inside * float(height), inside});
      }
    }
    const Scene scene = sceneOf(r);
    const PassValues bevel = bevelPass(r);
    int worst = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const uint8_t* got = &argb[static_cast<size_t>((y * kSize + x) * 4)];
        ASSERT_EQ(got[0], squareAlpha(x, y) * 255) << "pixel (" << x << ", " << y << ")";
        if (got[0] == 0) continue;
        const Shade want = shade(scene, bevel, exact, 1.0, x, y);
        for (int ch = 1; ch < 4; ++ch) {
          const double value = ch == 1 ? want.color.x : ch == 2 ? want.color.y : want.color.z;
          worst = std::max(worst, std::abs(got[ch] - static_cast<int>(std::lround(value * 255))));
        }
      }
    }
    std::cout << "hard-edged square, Bevel End " << bevelEnd << ": colour off the shading of the "
              << "field it always had by at most " << worst << " levels\n";
    EXPECT_LE(worst, 2);
  }
}

// The output holds each colour rounded once to its byte, whatever the coverage: where every
// alpha is 0 or 1 the bytes are what an 8-bit target gave, and a feathered pixel keeps the same
// colour. A Custom Layer of one row holds colours just off the middle between two levels
// (k + 0.49 and k + 0.51 levels, and k + 0.3); lit by ambient light alone with the map
// undisplaced, each output pixel shows its texel's colour. The layer has no transparent pixel:
// alpha 1 on the top rows, one half below, which the output keeps.
TEST_F(SurfaceShadingGLTest, ColoursAreRoundedOnceAtAnyCoverage) {
  constexpr int kWidth = 256, kRows = 4;
  const auto level = [](int x, double offset) { return std::min((x + offset) / 255.0, 1.0); };
  std::vector<std::array<float, 4>> map;
  for (int x = 0; x < kWidth; ++x) {
    map.push_back({1.0f, static_cast<float>(level(x, 0.49)), static_cast<float>(level(x, 0.51)),
                   static_cast<float>(level(x, 0.3))});
  }
  std::vector<std::array<float, 4>> layer;
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kWidth; ++x) layer.push_back({y < 2 ? 1.0f : 0.5f, 1, 1, 1});
  }
  BevelRenderer r;
  r.bevelStart = 0, r.bevelEnd = 10, r.bevelHeight = 0, r.gamma = 1;
  r.extrude = 0;
  r.mapType = MapType::CustomLayer, r.mapLayerTexture.reset(uploadHostOrder(map, kWidth, 1));
  r.ambient = 1, r.light1Intensity = 0, r.light2Intensity = 0, r.metallic = 0, r.roughness = 0.5;
  const std::vector<uint8_t> argb =
      renderOutput(frame(), r, uploadHostOrder(layer, kWidth, kRows), kWidth, kRows);

  for (int y = 0; y < kRows; ++y) {
    const uint8_t alpha = argb[static_cast<size_t>(y * kWidth * 4)];
    SCOPED_TRACE("row " + std::to_string(y) + ", alpha " + std::to_string(alpha));
    EXPECT_EQ(alpha, y < 2 ? 255 : 128);
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* got = &argb[static_cast<size_t>((y * kWidth + x) * 4)];
      const int want[3] = {static_cast<int>(std::lround(level(x, 0.49) * 255)),
                           static_cast<int>(std::lround(level(x, 0.51) * 255)),
                           static_cast<int>(std::lround(level(x, 0.3) * 255))};
      ASSERT_EQ((std::array<int, 3>{got[1], got[2], got[3]}),
                (std::array<int, 3>{want[0], want[1], want[2]}))
          << "pixel " << x;
    }
  }
}

}  // namespace

namespace {

// A sparse 192 x 128 layer: an antialiased disc with a faint halo (alpha below what the bevel
// takes for its shape, but shaded and shown) on one side, a half-opaque square, an opaque block
// that hides the side beneath, transparency around.
float sparseAlpha(int x, int y) {
  if (x >= 140 && x < 160 && y >= 84 && y < 104) return 0.5f;
  if (x >= 100 && x < 136 && y >= 16 && y < 60) return 1.0f;
  const double r = std::hypot(x + 0.5 - 44, y + 0.5 - 40);
  if (x > 44 && r > 17 && r < 24) return 0.004f;
  return static_cast<float>(std::clamp(14.5 - r, 0.0, 1.0));
}

}  // namespace

// Drawing only where the layer can change a pass's result (seeds and flood near its edges, side
// where a ray meets it, surface where it has alpha) gives the very bytes of drawing everywhere.
TEST_F(SurfaceShadingGLTest, DrawingOnlyWhereTheLayerReachesChangesNoByte) {
  constexpr int kWide = 192, kHigh = 128;
  const ShadingCase cases[] = {
      {"defaults", [](BevelRenderer&) {}},
      {"quality medium", [](BevelRenderer& r) { r.quality = 1; }},
      {"bevel end 40", [](BevelRenderer& r) { r.bevelEnd = 40; }},
      {"smooth 3, rainbow", [](BevelRenderer& r) { r.smooth = 3, r.mapType = MapType::Rainbow; }},
      {"extrude 20 from the middle",
       [](BevelRenderer& r) { r.extrude = 20, r.extrudeCenter[0] = 96, r.extrudeCenter[1] = 64; }},
      {"smooth 6 under extrude 20, the side's rays crossing the blurred heights",
       [](BevelRenderer& r) {
         r.smooth = 6, r.extrude = 20, r.extrudeCenter[0] = 60, r.extrudeCenter[1] = 120;
       }},
      {"extrude 20, the edge clip cutting into a bevel with no plateau",
       [](BevelRenderer& r) {
         r.extrude = 20, r.extrudeCenter[0] = 96, r.extrudeCenter[1] = 64;
         r.bevelEnd = 60, r.edgeClip = 0.5;
       }},
      {"extrude 100 from far left: the side reaches tiles without the layer's alpha",
       [](BevelRenderer& r) {
         r.extrude = 100, r.extrudeCenter[0] = -100, r.extrudeCenter[1] = 64;
       }},
      {"extrude 20 from the middle, quality low: the side's tiles traced in the frame's pixels",
       [](BevelRenderer& r) {
         r.quality = 2, r.extrude = 20, r.extrudeCenter[0] = 96, r.extrudeCenter[1] = 64;
       }},
      {"extrude 40 from far off, golden, edge clip and feather, quality low",
       [](BevelRenderer& r) {
         r.extrude = 40, r.extrudeCenter[0] = -300, r.extrudeCenter[1] = 500;
         r.mapType = MapType::Golden, r.edgeClip = 0.3, r.edgeFeather = 0.5, r.quality = 2;
       }},
  };
  struct Layer {
    const char* name;
    std::function<float(int, int)> alpha;
  };
  // A wide rectangle, antialiased, with pixels farther inside than the flood's first steps
  // reach from its edge: a later step reaches them first, and they must then carry their own
  // side and alpha.
  const auto wide = [](int x, int y) {
    const double inside =
        std::min({x + 0.5 - 16.3, 175.7 - (x + 0.5), y + 0.5 - 8.3, 119.7 - (y + 0.5)});
    return static_cast<float>(std::clamp(inside, 0.0, 1.0));
  };
  // A disc feathered by a Gaussian of sigma 8: its contour at half opacity lies 18 px inside the
  // last pixels above transparency, farther than the tiles beside them reach.
  const auto feathered = [](int x, int y) {
    const double r = std::hypot(x + 0.5 - 96, y + 0.5 - 64);
    return static_cast<float>(0.5 * std::erfc((r - 36) / (8 * std::sqrt(2.0))));
  };
  const Layer layers[] = {{"sparse", sparseAlpha},
                          {"wide rectangle", wide},
                          {"feathered disc", feathered},
                          {"opaque", [](int, int) { return 1.0f; }},
                          {"transparent", [](int, int) { return 0.0f; }}};
  const int frameSize[2] = {kWide, kHigh};
  const AlphaBlocks sparse = ostra::test::alphaBlocksOf(sparseAlpha, kWide, kHigh);
  ASSERT_FALSE(alphaRegion(sparse, frameSize, 1, 2).full());
  ASSERT_FALSE(withinReach(edgeTiles(sparse, frameSize, 1), 12 + 16 + 5).full());
  ASSERT_FALSE(alphaRegion(sparse, frameSize, 1, 2, AlphaBlocks::kTranslucent).full());

  std::vector<std::array<float, 4>> decoy;
  for (int y = 0; y < kHigh; ++y) {
    for (int x = 0; x < kWide; ++x)
      decoy.push_back({(x / 24 + y / 24) % 2 == 0 ? 1.0f : 0.0f, 1, 1, 1});
  }
  for (const Layer& layer : layers) {
    std::vector<std::array<float, 4>> texels;
    for (int y = 0; y < kHigh; ++y) {
      for (int x = 0; x < kWide; ++x) texels.push_back({layer.alpha(x, y), 0.9f, 0.6f, 0.3f});
    }
    for (const ShadingCase& c : cases) {
      for (const bool hostOrder : {false, true}) {
        // Written by the surface, the side's tiles beyond the bevel's are converted on their own.
        SCOPED_TRACE(std::string(layer.name) + " layer, " + c.name +
                     (hostOrder ? ", written by the surface" : ", converted"));
        BevelRenderer r;
        setDefaults(r);
        c.settings(r);
        r.writesHostOrder = hostOrder;
        const std::vector<uint8_t> everywhere =
            renderOutput(frame(), r, uploadHostOrder(texels, kWide, kHigh), kWide, kHigh);
        // A frame of another layer first, as in a sequence: its edge points, left in the maps,
        // must not reach the next frame's flood.
        renderOutput(frame(), r, uploadHostOrder(decoy, kWide, kHigh), kWide, kHigh);
        r.layerAlpha = ostra::test::alphaBlocksOf(layer.alpha, kWide, kHigh);
        const std::vector<uint8_t> regions =
            renderOutput(frame(), r, uploadHostOrder(texels, kWide, kHigh), kWide, kHigh);
        size_t differing = 0;
        for (size_t i = 0; i < everywhere.size(); ++i) differing += everywhere[i] != regions[i];
        EXPECT_EQ(differing, 0u);
        if (std::string(layer.name) != "transparent") {
          EXPECT_TRUE(
              std::any_of(regions.begin(), regions.end(), [](uint8_t b) { return b != 0; }));
        }
      }
    }
  }
}
