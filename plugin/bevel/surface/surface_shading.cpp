/*
 * Builds and runs the surface programs. makeSurfacePrograms compiles, for one map type and map
 * read, a surface program, a variant of it that reads an under texture, and a coverage mark.
 * markCoverage writes its stencil bits over the area, and drawSurface, given a nonzero mark,
 * shades only where those bits were marked. edgeCutOf turns the bevel and edge settings into the
 * cut values the shader takes, and derives the cut line's height from those same float values. The
 * shading's double settings mostly pass through toUniform or finiteOr, so NaN and infinity become
 * 0 before they reach the GPU.
 */
#include <glbinding/gl33core/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "plugin/bevel/surface/surface_shading.h"

#include "plugin/bevel/passes/executor.h"
#include "plugin/bevel/profiling/pass_costs.h"
#include "plugin/bevel/profiling/pass_work.h"
#include "plugin/bevel/surface/cut_line.h"
#include "plugin/bevel/surface/surface_text.h"
#include "plugin/gpu/opengl_shader.h"
#include "plugin/gpu/render_frame.h"

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

// No NaN or infinity may reach a uniform: whatever the settings hold, the frame stays finite.
double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

// A finite double past a float's range would still arrive as infinity.
float toUniform(double value) {
  // The largest finite float; clamping to it both ways keeps a huge finite double from arriving as
  // infinity.
  constexpr double kLargest = std::numeric_limits<float>::max();
  // NaN and infinity become 0 first, then the range is clamped: 1e300 arrives as about 3.4e38, and
  // -1e300 as its negative.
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
                                                   "under",
                                                   "frameInLayer",
                                                   "layerSize",
                                                   "canvasStart",
                                                   "canvasEnd",
                                                   "mapScale",
                                                   "mapStart",
                                                   "mapEnd",
                                                   "mapOrigin",
                                                   "coverageAtFrame"};

// Where the frame lies, as both the surface and the coverage mark read the maps.
void setFrame(OpenglShader& s, const SurfaceFrame& frame, bool coverageAtFrame) {
  s.setVec2("frameInLayer", frame.frameInLayer[0], frame.frameInLayer[1]);
  s.setVec2("canvasStart", frame.canvasStart[0], frame.canvasStart[1]);
  s.setVec2("canvasEnd", frame.canvasEnd[0], frame.canvasEnd[1]);
  s.setFloat("mapScale", static_cast<float>(frame.mapScale));
  s.setVec2("mapStart", frame.mapStart[0], frame.mapStart[1]);
  s.setVec2("mapEnd", frame.mapEnd[0], frame.mapEnd[1]);
  s.setVec2("mapOrigin", frame.mapOrigin[0], frame.mapOrigin[1]);
  // Passed as a float flag, 1 or 0; the coverage mark and the surface both call setFrame, so they
  // read the maps with the same placement.
  s.setFloat("coverageAtFrame", coverageAtFrame ? 1.0f : 0.0f);
}

}  // namespace

Apron surfaceApron(int32_t qualityScale) {
  // At qualityScale 1 the maps match the frame and one pixel is enough; at 4 the reach is 5 frame
  // pixels: one of the frame plus the four a map pixel spans.
  const double reach = qualityScale > 1 ? 1.0 + qualityScale : 1.0;
  return {reach, reach};
}

EdgeCut edgeCutOf(double bevelStart, double bevelEnd, double gammaDivisor, double edgeClip,
                  double edgeFeather) {
  EdgeCut cut;
  // Bevel End 0 leaves no bevel to start within: the start clip is 0 rather than 0 / 0, and the
  // shape shows as a flat plateau with a hard edge.
  cut.startClip = toUniform(bevelEnd > 0 ? bevelStart / bevelEnd : 0.0);
  // A gamma divisor of 2 gives an exponent of 0.5.
  const double exponent = 1.0 / gammaDivisor;
  // A zero divisor gives infinity, a negative one a negative exponent, and a NaN fails both
  // comparisons; in each case the exponent falls back to 1, which leaves the heights unbent.
  const bool usable = exponent > 0 && exponent <= std::numeric_limits<float>::max();
  cut.gammaExponent = static_cast<float>(usable ? exponent : 1.0);
  // The clip and the feather are clamped to the float range, and NaN becomes 0, which the cut
  // treats as no edge clip.
  cut.clip = toUniform(edgeClip);
  cut.feather = toUniform(edgeFeather);
  // Computed from the values the shader is given, so that the line is where its cut would be.
  cut.height = cutHeight(cut.startClip, cut.gammaExponent, cut.clip);
  return cut;
}

// Both surface programs share the vertex text and the full uniform list; the coverage mark
// declares only the frame placement, the coverage selection, the opaque-hides flag and the layer.
SurfacePrograms makeSurfacePrograms(MapType mapType, MapRead read) {
  SurfacePrograms programs;
  programs.surface = std::make_unique<OpenglShader>(
      surfaceVertexText(), surfaceFragmentText(mapType, read), kSurfaceUniforms);
  // A third argument of true gives the variant drawSurface uses whenever an under texture is
  // given.
  programs.overTarget = std::make_unique<OpenglShader>(
      surfaceVertexText(), surfaceFragmentText(mapType, read, true), kSurfaceUniforms);
  programs.coverageMark = std::make_unique<OpenglShader>(
      surfaceVertexText(), coverageMarkText(),
      std::vector<std::string>{"frameInLayer", "canvasStart", "canvasEnd", "mapScale", "mapStart",
                               "mapEnd", "mapOrigin", "coverageAtFrame", "coverageChannel",
                               "coverageMap", "opaqueHides", "layer"});
  return programs;
}

void markCoverage(Executor& executor, const SurfacePrograms& programs, const RectGeometry& area,
                  const SurfaceFrame& frame, GLuint coverageMap, int32_t coverageChannel,
                  bool coverageAtFrame, uint32_t mark, GLuint hidingLayer, double share) {
  double channel[4] = {0, 0, 0, 0};
  // A one-hot channel selector: channel 2 gives (0, 0, 1, 0). Out-of-range values are clamped, so
  // 7 selects the fourth channel and -1 the first.
  channel[std::clamp(coverageChannel, 0, 3)] = 1;
  // The coverage map sits on unit 2, as in drawSurface; the hiding layer sits on unit 3.
  executor.draw({.pass = kSurfacePass,
                 .program = *programs.coverageMark,
                 .area = &area,
                 .textures = {{"coverageMap", coverageMap, 2}, {"layer", hidingLayer, 3}},
                 .uniforms =
                     [&](OpenglShader& s) {
                       setFrame(s, frame, coverageAtFrame);
                       s.setVec4("coverageChannel", channel);
                       // A hiding layer of 0 turns the opaque-hides test off.
                       s.setFloat("opaqueHides", hidingLayer != 0 ? 1.0f : 0.0f);
                     },
                 .stencil = StencilUse::Mark,
                 .stencilBits = mark,
                 .work =
                     [&] {
                       // The mark is costed over every pixel of the executor's frame, scaled by
                       // the share of them the area covers.
                       return coverageMarkWork(static_cast<double>(executor.frame().width()) *
                                                   executor.frame().height(),
                                               coverageMap, share);
                     }});
}

void drawSurface(Executor& executor, const SurfacePrograms& programs, const RectGeometry& area,
                 const SurfaceLook& look, GLuint heightMap, GLuint coverageMap,
                 int32_t coverageChannel, bool coverageAtFrame, uint32_t mark, GLuint under,
                 bool blendOver, double share) {
  // The scene is laid out over the layer: points are the layer's pixels.
  const double w = look.frame.layer[0];
  const double h = look.frame.layer[1];
  // f is toUniform, so each shading value set through it is finite and within a float's range.
  const auto f = toUniform;
  const EdgeCut& cut = look.cut;
  double channel[4] = {0, 0, 0, 0};
  channel[std::clamp(coverageChannel, 0, 3)] = 1;
  std::vector<TextureInput> textures = {
      {"heightMap", heightMap, 0}, {"colorMap", look.mapLayer, 1}, {"coverageMap", coverageMap, 2}};
  // The under texture is bound on unit 4 only when it is given, and then the over-target program
  // draws instead of the plain surface.
  if (under != 0) textures.push_back({"under", under, 4});
  // A custom layer adds the colour map to the work estimate as a texture read and as one more
  // fetch.
  const bool customLayer = look.mapType == MapType::CustomLayer;
  // A nonzero mark restricts shading to the stencil bits a coverage mark set; with mark 0 the
  // stencil is off and the whole area shades.
  executor.draw(
      {.pass = kSurfacePass,
       .program = under != 0 ? *programs.overTarget : *programs.surface,
       .area = &area,
       .textures = textures,
       .uniforms =
           [&](OpenglShader& s) {
             // Points are sent as fractions of the layer's size: a light at (w / 2, h / 4) reaches
             // the shader as (0.5, 0.25), with z passed as given.
             const auto setPoint = [&](const char* name, const double(&p)[2], double z) {
               s.setVec3(name, f(p[0] / w), f(p[1] / h), f(z));
             };
             // Non-finite colour channels become 0 one by one; the finite ones pass unchanged.
             const auto setColor = [&](const char* name, const double(&c)[4]) {
               const double finite[4] = {finiteOr(c[0], 0), finiteOr(c[1], 0), finiteOr(c[2], 0),
                                         finiteOr(c[3], 0)};
               s.setVec4(name, finite);
             };
             const SurfaceLight& l1 = look.lights[0];
             const SurfaceLight& l2 = look.lights[1];
             s.setFloat("lt1", static_cast<float>(l1.type));
             // The light's height goes in as negative z: a light 100 above the layer is sent with
             // z -100, while the targets lie at z 0.
             setPoint("lp1", l1.position, -l1.height);
             setPoint("ltarget1", l1.target, 0);
             setColor("specColor1", l1.color);
             // Every strength is scaled by strengthScale: a scale of 0.5 and an intensity of 2
             // give 1.
             s.setFloat("specStrength1", f(look.strengthScale * l1.intensity));
             s.setFloat("lt2", static_cast<float>(l2.type));
             setPoint("lp2", l2.position, -l2.height);
             setPoint("ltarget2", l2.target, 0);
             setColor("solidColor", look.solidColor);
             setColor("specColor2", l2.color);
             s.setFloat("specStrength2", f(look.strengthScale * l2.intensity));
             s.setFloat("ambientStrength", f(look.strengthScale * look.ambient));
             s.setFloat("startClip", cut.startClip);
             s.setFloat("gamma", cut.gammaExponent);
             // The colour maps' loops run fewer rounds for a larger map; held within the
             // parameter's range so that no value can make them run unbounded.
             s.setFloat("mapSize",
                        static_cast<float>(std::clamp(finiteOr(look.mapSize, 1.0), 0.1, 10.0)));
             // Map Evolution reaches the shader at a tenth: 30 arrives as 3.
             s.setFloat("mapEvolution", f(look.mapEvolution * 0.1));
             s.setFloat("roughness", f(look.roughness));
             s.setFloat("metallic", f(look.metallic));
             setFrame(s, look.frame, coverageAtFrame);
             s.setVec2("layerSize", w, h);
             s.setVec2("layerPixels", f(look.layerPixels[0]), f(look.layerPixels[1]));
             s.setFloat("bevelHeight", f(look.bevelHeight));
             // The colour ceiling is 1 unless highlights are kept, and then it is a float's
             // largest value.
             s.setFloat("colourCeiling",
                        look.keepHighlights ? std::numeric_limits<float>::max() : 1.0f);
             s.setFloat("outputLevels", f(look.outputLevels));
             s.setFloat("hostOrder", look.hostOrder ? 1.0f : 0.0f);
             s.setFloat("outputMultiplier", f(look.outputMultiplier));
             s.setFloat("transparentBelow", f(look.transparentBelow));
             s.setFloat("edgeClip", cut.clip);
             s.setFloat("edgeFeather", cut.feather);
             // cutHeight returns either a value from 0 to 1 or 2 when every height is cut, so the
             // cast needs no clamping.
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
             // Only distinct maps are counted: the coverage map only when it differs from the
             // height map, the colour layer only for a custom layer, and a read target when one is
             // used. The fetches add one each for the custom layer and the under texture, and the
             // operations add the map type's colour cost at this map size.
             return surfaceWork(
                 {heightMap, coverageMap == heightMap ? 0u : coverageMap,
                  customLayer ? look.mapLayer : 0u, read},
                 kSurfaceFetches + (customLayer ? 1 : 0) + (under != 0 ? 1 : 0),
                 kSurfaceOperations + mapColourOperations(look.mapType, look.mapSize), share);
           }});
}

}  // namespace Kestrix::Bevel
