// The surface's shading at the frame's size: the programs for a map type and a way of reading
// the maps, the draw of a surface (the bevel's or the side's) over its area with what the shader
// is given, and the mark of where a surface can show.
#pragma once

#include <glbinding/gl33core/gl.h>

#include <cstdint>
#include <memory>

#include "plugin/bevel/passes/pass.h"
#include "plugin/bevel/surface/map_type.h"
#include "plugin/bevel/surface/surface_text.h"
#include "plugin/gpu/opengl_shader.h"
#include "plugin/gpu/rect_geometry.h"

namespace Kestrix::Bevel {

class Executor;

inline constexpr PassDecl kSurfacePass{"the surface", Pass::Surface};

// The surface reads the maps a frame pixel each way: at the layer's own size its 3 x 3 texels;
// at a reduced size nine filtered samples, each reading the map's texels around it.
Apron surfaceApron(int32_t qualityScale);

// What a surface cuts its edge by, as its uniforms hold it.
struct EdgeCut {
  float startClip = 0;
  float gammaExponent = 1;
  float clip = 0;
  float feather = 0;
  double height = 0;  // where the shaped height passes the clip: the line cut inside the shape
};

// From Bevel Start and End, the gamma the heights are bent by (1 / `gammaDivisor`), and the
// Edge Clip and Edge Feather fractions as the surface takes them.
EdgeCut edgeCutOf(double bevelStart, double bevelEnd, double gammaDivisor, double edgeClip,
                  double edgeFeather);

struct SurfaceLight {
  int32_t type = 0;             // 0 point, 1 parallel
  double position[2] = {0, 0};  // pixels of the layer as delivered
  double height = 0;            // a share of the layer's size
  double target[2] = {0, 0};
  double color[4] = {1, 1, 1, 1};
  double intensity = 0;
};

// Where the frame lies, in the layer's pixels from its corner (map_read.glsl): the frame's first
// pixel, the layer's size its scene and colour maps are laid out by, the whole render's (the
// canvas's) first pixel and the one past its last; the layer's pixels a map pixel spans, the
// whole map's first pixel and the one past its last, and this frame's maps' first pixel, in map
// pixels.
struct SurfaceFrame {
  double frameInLayer[2] = {0, 0};
  double layer[2] = {1, 1};
  double canvasStart[2] = {0, 0};
  double canvasEnd[2] = {1, 1};
  double mapScale = 1;
  double mapStart[2] = {0, 0};
  double mapEnd[2] = {1, 1};
  double mapOrigin[2] = {0, 0};
};

// What the surface's shader is given for one draw.
struct SurfaceLook {
  SurfaceFrame frame;
  SurfaceLight lights[2];
  double solidColor[4] = {1, 1, 1, 1};
  double strengthScale = 1;  // of the lights and the ambient light
  double ambient = 0;
  double metallic = 0;
  double roughness = 0;
  double bevelHeight = 0;
  double mapSize = 1;
  double mapEvolution = 0;  // degrees
  MapType mapType = MapType::Color;
  gl::GLuint mapLayer = 0;  // the Map Layer's texture, for Custom Layer
  double layerPixels[2] = {1, 1};
  EdgeCut cut;
  bool keepHighlights = false;
  double outputLevels = 255;
  // Writes the host's pixels itself (see BevelRenderer::writesHostOrder).
  bool hostOrder = false;
  double outputMultiplier = 1;
  double transparentBelow = 0;
};

// The three programs of a map type and a way of reading the maps.
struct SurfacePrograms {
  std::unique_ptr<OpenglShader> surface;
  // The bevel's, compositing itself over the side in the frame's target; built at its first use,
  // by a frame with a side.
  std::unique_ptr<OpenglShader> overTarget;
  std::unique_ptr<OpenglShader> coverageMark;
};
SurfacePrograms makeSurfacePrograms(MapType mapType, MapRead read);

// Shades `area` of what the frame has bound from `heightMap`, the silhouette in channel
// `coverageChannel` (0 to 3: r to a) of `coverageMap`: only where the stencil holds `mark` (a bit)
// when it is not 0; blended over what is there with `blendOver`; given `under`, the target the
// side was drawn into, composited over it and written as the host's pixels. Its work over `share`
// of the frame is counted while the frame is timed.
// `coverageAtFrame`: the coverage map is at the frame's own size (the layer), not the maps'.
void drawSurface(Executor& executor, const SurfacePrograms& programs, const RectGeometry& area,
                 const SurfaceLook& look, gl::GLuint heightMap, gl::GLuint coverageMap,
                 int32_t coverageChannel, bool coverageAtFrame, uint32_t mark, gl::GLuint under,
                 bool blendOver, double share);
// Sets `mark` (a bit) in the bound stencil at the pixels of `area` where channel `coverageChannel`
// of `coverageMap` is above 0, read as drawSurface reads it, and, given a `hidingLayer` (the
// uploaded layer, blended opaque over this surface where it is opaque), where that layer is not
// opaque; draws no colour.
void markCoverage(Executor& executor, const SurfacePrograms& programs, const RectGeometry& area,
                  const SurfaceFrame& frame, gl::GLuint coverageMap, int32_t coverageChannel,
                  bool coverageAtFrame, uint32_t mark, gl::GLuint hidingLayer, double share);

}  // namespace Kestrix::Bevel
