/*
 * Draws a layer's bevel surface with the renderer's surface programs, copying the renderer's
 * settings into the arguments that the namespace drawing functions take. The constructor only
 * allocates the height-map builder, and the destructor lets go of the GPU objects explicitly.
 * buildSurfaceShader has to make the programs before markCoverage or drawSurface use them. Those
 * two methods hand the programs to the namespace functions of the same names.
 */
#include "plugin/bevel/bevel_renderer.h"

#include "plugin/bevel/relief/height_map_builder.h"
#include "plugin/gpu/opengl_shader.h"

namespace Kestrix::Bevel {
namespace {

// Copies one light's settings field by field, since C arrays such as position and color cannot be
// assigned whole.
SurfaceLight lightOf(int32_t type, const double (&position)[2], double height,
                     const double (&target)[2], const double (&color)[4], double intensity) {
  SurfaceLight light;
  light.type = type;
  light.position[0] = position[0];
  light.position[1] = position[1];
  light.height = height;
  light.target[0] = target[0];
  light.target[1] = target[1];
  for (int c = 0; c < 4; ++c) light.color[c] = color[c];
  light.intensity = intensity;
  return light;
}

}  // namespace

BevelRenderer::BevelRenderer() : heightMapBuilder(std::make_unique<HeightMapBuilder>()) {}

BevelRenderer::~BevelRenderer() {
  mapLayerTexture.reset();
  bevelArea.release();
  sideArea.release();
  heightMapBuilder.reset();
  surfacePrograms = {};
}

bool BevelRenderer::bevelKeepsLayerAlpha() const {
  // Builds the same cut drawSurface builds when every scale is 1 and gamma is the divisor: an
  // edgeFeather of 5, for example, gives a feather argument of 0.5.
  const EdgeCut cut = edgeCutOf(bevelStart, bevelEnd, gamma, edgeClip, edgeFeather * 0.1);
  return cut.height <= 0 && cut.feather <= 0;
}

void BevelRenderer::buildSurfaceShader(MapRead read) {
  // The programs are reused only while both exist and were made to read the maps the same way.
  if (surfacePrograms.surface && surfacePrograms.coverageMark && surfaceShaderRead == read) return;
  // Emptied before the new read is recorded and the programs are made, so if making them fails,
  // the empty surface program forces a rebuild on the next call.
  surfacePrograms = {};
  surfaceShaderRead = read;
  surfacePrograms = makeSurfacePrograms(mapType, read);
}

void BevelRenderer::markCoverage(Executor& executor, const RectGeometry& area,
                                 const SurfaceFrame& frame, uint32_t coverageMap,
                                 int32_t coverageChannel, bool coverageAtFrame, uint32_t mark,
                                 uint32_t hidingLayer, double share) {
  // The qualified name reaches the namespace-scope function, not this member, so the call forwards
  // rather than recursing.
  Kestrix::Bevel::markCoverage(executor, surfacePrograms, area, frame, coverageMap, coverageChannel,
                               coverageAtFrame, mark, hidingLayer, share);
}

void BevelRenderer::drawSurface(Executor& executor, const RectGeometry& area,
                                const SurfaceFrame& frame, uint32_t heightMap, uint32_t coverageMap,
                                int32_t coverageChannel, bool coverageAtFrame, double gammaDivisor,
                                double strengthScale, double edgeClipScale, double edgeFeatherScale,
                                uint32_t mark, uint32_t under, bool blendOver, double share) {
  SurfaceLook look;
  look.frame = frame;
  look.lights[0] =
      lightOf(light1Type, light1Position, light1Height, light1Target, light1Color, light1Intensity);
  look.lights[1] =
      lightOf(light2Type, light2Position, light2Height, light2Target, light2Color, light2Intensity);
  for (int c = 0; c < 4; ++c) look.solidColor[c] = solidColor[c];
  look.strengthScale = strengthScale;
  look.ambient = ambient;
  look.metallic = metallic;
  look.roughness = roughness;
  look.bevelHeight = bevelHeight;
  look.mapSize = mapSize;
  look.mapEvolution = mapEvolution;
  look.mapType = mapType;
  look.mapLayer = mapLayerTexture.get();
  look.layerPixels[0] = layerPixels[0];
  look.layerPixels[1] = layerPixels[1];
  // The caller's scales multiply the settings here: an edgeClip of 4 with an edgeClipScale of 0.5
  // passes a clip of 2.
  look.cut = edgeCutOf(bevelStart, bevelEnd, gammaDivisor, edgeClipScale * edgeClip,
                       edgeFeather * 0.1 * edgeFeatherScale);
  look.keepHighlights = keepHighlights;
  look.outputLevels = outputLevels;
  // A side is drawn premultiplied into the target, whatever the bevel over it writes.
  look.hostOrder = writesHostOrder && !drawsSide();
  look.outputMultiplier = outputMultiplier;
  look.transparentBelow = transparentBelow;
  Kestrix::Bevel::drawSurface(executor, surfacePrograms, area, look, heightMap, coverageMap,
                              coverageChannel, coverageAtFrame, mark, under, blendOver, share);
}

}  // namespace Kestrix::Bevel
