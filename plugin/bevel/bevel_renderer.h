// The bevel pipeline: its GPU objects and its render settings. Each rendering thread has one of
// its own, in its own context (uniforms are program state, so two Renders at once cannot share
// a program). Free of OpenGL headers, so host code that includes the window-system headers can
// use it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "plugin/bevel/passes/frame_window.h"
#include "plugin/bevel/surface/map_type.h"
#include "plugin/bevel/surface/surface_shading.h"
#include "plugin/bevel/surface/surface_text.h"
#include "plugin/gpu/alpha_blocks.h"
#include "plugin/gpu/gl_objects.h"
#include "plugin/gpu/pixel_rect.h"
#include "plugin/gpu/rect_geometry.h"

namespace Kestrix::Bevel {

class Executor;
class HeightMapBuilder;
class OpenglShader;
class RenderFrame;

class BevelRenderer {
 public:
  // Makes no OpenGL call, so it needs no context.
  BevelRenderer();
  // Needs the context it drew in current, unless no OpenGL object was ever made.
  ~BevelRenderer();
  BevelRenderer(const BevelRenderer&) = delete;
  BevelRenderer& operator=(const BevelRenderer&) = delete;

  // The frame's passes, run by `executor`: the reduced-size maps, then the surface (over the
  // extrusion side when Extrude is on) into what the executor's frame has bound: its top render
  // target, or the host's output after beginOutputFrame. `window` places the frame in its layer
  // (the uploaded input, `inputTexture`, is its input). Needs the context of this renderer and
  // the frame current, and the frame sized to the window's input.
  void render(Executor& executor, uint32_t inputTexture, const FrameWindow& window);
  // After the frame's readback: makes what the next frame's passes need and this frame let go of
  // only once its draws were done with what it replaces.
  void afterReadback(RenderFrame& frame);
  // Makes the surface program of the current map type, if there is none or it was made to read
  // the maps another way (see MapRead).
  void buildSurfaceShader(MapRead read = MapRead::AtTexels);
  // The bevel's surface has exactly the layer's alpha: no cut at its start or edge clip, no
  // feather. Then nothing beneath shows where the layer is opaque.
  bool bevelKeepsLayerAlpha() const;
  // Extrude draws a side beneath the bevel, which the bevel is blended over.
  bool drawsSide() const { return extrude >= 1; }
  // Sets every surface uniform and draws the pass over `area` in the bound target: only where
  // the bound stencil holds `mark` (a bit) when it is not 0. Channel `coverageChannel` (0 to 3:
  // r to a) of `coverageMap` holds the surface's silhouette, at the frame's own size when
  // `coverageAtFrame`, else at the maps'. Given `under`, the target the side was drawn into, the
  // bevel is composited over it and written as the host's pixels. `frame` places the frame.
  // The draw's work over `share` of the frame is counted while the frame is timed.
  void drawSurface(Executor& executor, const RectGeometry& area, const SurfaceFrame& frame,
                   uint32_t heightMap, uint32_t coverageMap, int32_t coverageChannel,
                   bool coverageAtFrame, double gammaDivisor, double strengthScale,
                   double edgeClipScale, double edgeFeatherScale, uint32_t mark = 0,
                   uint32_t under = 0, bool blendOver = false, double share = 1);
  // Sets `mark` (a bit) in the bound stencil at the pixels of `area` where channel
  // `coverageChannel` of `coverageMap` is above 0, read as drawSurface reads it, and, given a
  // `hidingLayer` (the uploaded layer, blended opaque over this surface where it is opaque),
  // where that layer is not opaque; draws no colour.
  void markCoverage(Executor& executor, const RectGeometry& area, const SurfaceFrame& frame,
                    uint32_t coverageMap, int32_t coverageChannel, bool coverageAtFrame,
                    uint32_t mark, uint32_t hidingLayer = 0, double share = 1);

  // GPU objects of the surface passes.
  RectGeometry bevelArea;           // where the layer has alpha: the bevel's surface
  RectGeometry sideArea;            // where the side is not empty: the side's surface
  SurfacePrograms surfacePrograms;  // of the map type and the way the maps are read
  MapRead surfaceShaderRead = MapRead::AtTexels;
  std::unique_ptr<HeightMapBuilder> heightMapBuilder;

  // Render settings, written from the parameters before every frame. Lengths are in pixels of
  // the layer at full resolution unless noted (the host hands a preview downsampled, and the look
  // must not change with it); fractions run 0 to 1; colours are RGBA in 0 to 1.
  double bevelStart = 0;
  double bevelEnd = 0;
  double bevelHeight = 0;
  double gamma = 0;
  double smooth = 0;
  double extrudeCenter[2] = {960, 540};  // a point: pixels of the layer as delivered
  // The side's length, in 1/200 of each pixel's distance from the centre: the same look at any
  // size of the maps.
  double extrude = 10;
  // The layer's pixels at full resolution one pixel of the layer as delivered spans, along x and
  // along y: the host's downsampling of a preview, each axis by its own factor.
  double layerPixels[2] = {1, 1};
  double edgeClip = 0;
  double edgeFeather = 0;
  MapType mapType = MapType::Color;
  double solidColor[4] = {1, 1, 1, 1};
  double mapSize = 0;
  double mapEvolution = 0;    // degrees
  GlTexture mapLayerTexture;  // the Map Layer's, for a frame of Map Type Custom Layer
  double metallic = 0;
  double roughness = 0;
  double ambient = 0;
  double extrusionDarken = 0;
  int32_t quality = 0;     // 0 High, 1 Medium, 2 Low
  int32_t light1Type = 0;  // 0 point, 1 parallel
  // Points, as the host hands them: pixels of the layer as delivered.
  double light1Position[2] = {0, 0};
  double light1Height = 0;  // fraction of the layer size
  double light1Target[2] = {0, 0};
  double light1Color[4] = {1, 1, 1, 1};
  double light1Intensity = 0;
  int32_t light2Type = 0;
  double light2Position[2] = {0, 0};
  double light2Height = 0;
  double light2Target[2] = {0, 0};
  double light2Color[4] = {1, 1, 1, 1};
  double light2Intensity = 0;
  // Set from the world being rendered: a float world keeps colour above 1, the others clamp;
  // the surface rounds to the levels of the host's channels (0 in float: not rounded).
  bool keepHighlights = false;
  double outputLevels = 255;
  // Set by the host's Render: the bevel writes the host's pixels itself, into the output the frame
  // has bound: the host's channel order, colour not premultiplied, over `outputMultiplier` (as
  // the final conversion would), and transparent below `transparentBelow`. Without a side it is
  // drawn straight into the output (after beginOutputFrame); over a side drawn into the frame's
  // target it composites itself over it, unless it is marked where it shows (its unmarked pixels
  // would hide the side). Otherwise it writes premultiplied RGBA into the frame's target.
  bool writesHostOrder = false;
  // Set by render: the frame's result is left premultiplied in the frame's target, for the final
  // conversion; otherwise the bevel wrote the host's pixels.
  bool resultInTarget = true;
  double outputMultiplier = 1;
  double transparentBelow = 0;
  // Set from the input layer before every frame: every edge of it is hard (each pixel
  // transparent or at one opacity), so its bevel keeps to the transparent pixels' centres.
  bool hardEdgedLayer = false;
  // Where the last frame drew anything: every other pixel of its target is transparent.
  std::vector<PixelRect> drawnArea;
  bool drewEverywhere = true;
  // Set from the input layer before every frame: where it holds what, so that the passes draw only
  // where it can change their result. Left unknown, they draw everywhere.
  AlphaBlocks layerAlpha;
};

}  // namespace Kestrix::Bevel
