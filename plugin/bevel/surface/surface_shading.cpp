#include <glbinding/gl33core/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "plugin/bevel/bevel_renderer.h"
#include "plugin/bevel/passes/executor.h"
#include "plugin/bevel/profiling/pass_costs.h"
#include "plugin/bevel/profiling/pass_work.h"
#include "plugin/bevel/surface/cut_line.h"
#include "plugin/bevel/surface/surface_pass.h"
#include "plugin/bevel/surface/surface_text.h"
#include "plugin/gpu/opengl_shader.h"

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

// No NaN or infinity may reach a uniform: whatever the settings hold, the frame stays finite.
double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

// A finite double past a float's range would still arrive as infinity.
float toUniform(double value) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(finiteOr(value, 0.0), -kLargest, kLargest));
}

// Every uniform drawSurface sets; each map type's program declares all of them in its text.
const std::vector<std::string> kSurfaceUniforms = {"lt1",
                                                   "lp1",
                                                   "ltarget1",
                                                   "specColor1",
                                                   "specStrength1",
                                                   "lt2",
                                                   "lp2",
                                                   "ltarget2",
                                                   "solidColor",
                                                   "specColor2",
                                                   "specStrength2",
                                                   "ambientStrength",
                                                   "startClip",
                                                   "gamma",
                                                   "mapSize",
                                                   "mapEvolution",
                                                   "roughness",
                                                   "metallic",
                                                   "viewSize",
                                                   "layerPixels",
                                                   "bevelHeight",
                                                   "colourCeiling",
                                                   "outputLevels",
                                                   "hostOrder",
                                                   "outputMultiplier",
                                                   "transparentBelow",
                                                   "edgeClip",
                                                   "edgeFeather",
                                                   "heightMap",
                                                   "colorMap",
                                                   "cutHeight",
                                                   "coverageChannel",
                                                   "coverageMap",
                                                   "under"};

// What a surface pass cuts its edge by, as its uniforms hold it.
struct EdgeCut {
  float startClip;
  float gammaExponent;
  float clip;
  float feather;
  double height;  // where the shaped height passes the clip
};

EdgeCut edgeCutOf(const BevelRenderer& r, double gammaDivisor, double edgeClipScale,
                  double edgeFeatherScale) {
  EdgeCut cut{};
  // Bevel End 0 leaves no bevel to start within: the start clip is 0 rather than 0 / 0, and the
  // shape shows as a flat plateau with a hard edge.
  cut.startClip = toUniform(r.bevelEnd > 0 ? r.bevelStart / r.bevelEnd : 0.0);
  const double exponent = 1.0 / gammaDivisor;
  const bool usable = exponent > 0 && exponent <= std::numeric_limits<float>::max();
  cut.gammaExponent = static_cast<float>(usable ? exponent : 1.0);
  cut.clip = toUniform(edgeClipScale * r.edgeClip);
  cut.feather = toUniform(r.edgeFeather * 0.1 * edgeFeatherScale);
  // Computed from the values the shader is given, so that the line is where its cut would be.
  cut.height = cutHeight(cut.startClip, cut.gammaExponent, cut.clip);
  return cut;
}

}  // namespace

Apron surfaceApron(int32_t qualityScale) {
  // At the layer's own size its 3 x 3 texels; at a reduced one, nine filtered samples a frame
  // pixel apart, each reading the map's texels around it.
  const double reach = qualityScale > 1 ? 1.0 + qualityScale : 1.0;
  return {reach, reach};
}

bool BevelRenderer::bevelKeepsLayerAlpha() const {
  const EdgeCut cut = edgeCutOf(*this, gamma, 1.0, 1.0);
  return cut.height <= 0 && cut.feather <= 0;
}

void BevelRenderer::buildSurfaceShader(MapRead read) {
  if (surfaceShader && coverageMarkShader && surfaceShaderRead == read) return;
  surfaceShader.reset();
  overTargetShader.reset();
  coverageMarkShader.reset();
  surfaceShaderRead = read;
  surfaceShader = std::make_unique<OpenglShader>(
      surfaceVertexText(), surfaceFragmentText(mapType, read), kSurfaceUniforms);
  // Compiled at its first use, by a frame with a side.
  overTargetShader = std::make_unique<OpenglShader>(
      surfaceVertexText(), surfaceFragmentText(mapType, read, true), kSurfaceUniforms);
  coverageMarkShader = std::make_unique<OpenglShader>(
      surfaceVertexText(), coverageMarkText(read),
      std::vector<std::string>{"viewSize", "coverageChannel", "coverageMap", "opaqueHides",
                               "layer"});
}

void BevelRenderer::markCoverage(Executor& executor, const RectGeometry& area, uint32_t coverageMap,
                                 int32_t coverageChannel, const double (&viewSize)[2],
                                 uint32_t mark, uint32_t hidingLayer, double share) {
  double channel[4] = {0, 0, 0, 0};
  channel[std::clamp(coverageChannel, 0, 3)] = 1;
  executor.draw(
      {.pass = kSurfacePass,
       .program = *coverageMarkShader,
       .area = &area,
       .textures = {{"coverageMap", coverageMap, 2}, {"layer", hidingLayer, 3}},
       .uniforms =
           [&](OpenglShader& s) {
             s.setVec2("viewSize", viewSize[0], viewSize[1]);
             s.setVec4("coverageChannel", channel);
             s.setFloat("opaqueHides", hidingLayer != 0 ? 1.0f : 0.0f);
           },
       .stencil = StencilUse::Mark,
       .stencilBits = mark,
       .work = [&] { return coverageMarkWork(viewSize[0] * viewSize[1], coverageMap, share); }});
}

void BevelRenderer::drawSurface(Executor& executor, const RectGeometry& area, uint32_t heightMap,
                                uint32_t coverageMap, int32_t coverageChannel,
                                const double (&viewSize)[2], double gammaDivisor,
                                double strengthScale, double edgeClipScale, double edgeFeatherScale,
                                uint32_t mark, uint32_t under, bool blendOver, double share) {
  const double w = viewSize[0];
  const double h = viewSize[1];
  const auto f = toUniform;
  const EdgeCut cut = edgeCutOf(*this, gammaDivisor, edgeClipScale, edgeFeatherScale);
  double channel[4] = {0, 0, 0, 0};
  channel[std::clamp(coverageChannel, 0, 3)] = 1;
  std::vector<TextureInput> textures = {{"heightMap", heightMap, 0},
                                        {"colorMap", mapLayerTexture.get(), 1},
                                        {"coverageMap", coverageMap, 2}};
  if (under != 0) textures.push_back({"under", under, 4});
  const bool customLayer = mapType == MapType::CustomLayer;
  executor.draw(
      {.pass = kSurfacePass,
       .program = under != 0 ? *overTargetShader : *surfaceShader,
       .area = &area,
       .textures = textures,
       .uniforms =
           [&](OpenglShader& s) {
             const auto setPoint = [&](const char* name, const double(&p)[2], double z) {
               s.setVec3(name, f(p[0] / w), f(p[1] / h), f(z));
             };
             const auto setColor = [&](const char* name, const double(&c)[4]) {
               const double finite[4] = {finiteOr(c[0], 0), finiteOr(c[1], 0), finiteOr(c[2], 0),
                                         finiteOr(c[3], 0)};
               s.setVec4(name, finite);
             };
             s.setFloat("lt1", static_cast<float>(light1Type));
             setPoint("lp1", light1Position, -light1Height);
             setPoint("ltarget1", light1Target, 0);
             setColor("specColor1", light1Color);
             s.setFloat("specStrength1", f(strengthScale * light1Intensity));
             s.setFloat("lt2", static_cast<float>(light2Type));
             setPoint("lp2", light2Position, -light2Height);
             setPoint("ltarget2", light2Target, 0);
             setColor("solidColor", solidColor);
             setColor("specColor2", light2Color);
             s.setFloat("specStrength2", f(strengthScale * light2Intensity));
             s.setFloat("ambientStrength", f(strengthScale * ambient));
             s.setFloat("startClip", cut.startClip);
             s.setFloat("gamma", cut.gammaExponent);
             // The colour maps' loops run fewer rounds for a larger map; held within the
             // parameter's range so that no value can make them run unbounded.
             s.setFloat("mapSize",
                        static_cast<float>(std::clamp(finiteOr(mapSize, 1.0), 0.1, 10.0)));
             s.setFloat("mapEvolution", f(mapEvolution * 0.1));
             s.setFloat("roughness", f(roughness));
             s.setFloat("metallic", f(metallic));
             s.setVec2("viewSize", w, h);
             s.setVec2("layerPixels", f(layerPixels[0]), f(layerPixels[1]));
             s.setFloat("bevelHeight", f(bevelHeight));
             s.setFloat("colourCeiling", keepHighlights ? std::numeric_limits<float>::max() : 1.0f);
             s.setFloat("outputLevels", f(outputLevels));
             // A side is drawn premultiplied into the target, whatever the bevel over it writes.
             s.setFloat("hostOrder", writesHostOrder && !drawsSide() ? 1.0f : 0.0f);
             s.setFloat("outputMultiplier", f(outputMultiplier));
             s.setFloat("transparentBelow", f(transparentBelow));
             s.setFloat("edgeClip", cut.clip);
             s.setFloat("edgeFeather", cut.feather);
             s.setFloat("cutHeight", static_cast<float>(cut.height));
             s.setVec4("coverageChannel", channel);
           },
       .stencil = mark != 0 ? StencilUse::WhereMarked : StencilUse::Off,
       .stencilBits = mark,
       .blendOver = blendOver,
       .work =
           [&] {
             // Blended over the side's target, or compositing it itself, the surface reads it too.
             const GLuint read = under != 0 ? under : blendOver ? boundTarget() : 0;
             return surfaceWork({heightMap, coverageMap == heightMap ? 0u : coverageMap,
                                 customLayer ? mapLayerTexture.get() : 0u, read},
                                kSurfaceFetches + (customLayer ? 1 : 0) + (under != 0 ? 1 : 0),
                                kSurfaceOperations + mapColourOperations(mapType, mapSize), share);
           }});
}

}  // namespace Kestrix::Bevel
