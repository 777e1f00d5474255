#include "plugin/params/render_settings.h"

#include <glbinding/gl33core/gl.h>

#include <algorithm>
#include <iterator>

#include "plugin/bevel/bevel_renderer.h"
#include "plugin/bevel/frame_reach.h"
#include "plugin/gpu/opengl_shader.h"
#include "plugin/params/param_index.h"
#include "plugin/params/param_readers.h"

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

// The layer's full-resolution pixels one delivered pixel spans along an axis: the inverse of
// the host's downsampling factor there. A factor that is no scale a host can mean (a zero, a
// factor above 1) is read as full resolution.
double layerPixelsAlong(const PF_RationalScale& factor) {
  if (factor.num <= 0 || factor.den == 0 || static_cast<A_u_long>(factor.num) > factor.den) {
    return 1.0;
  }
  return static_cast<double>(factor.den) / static_cast<double>(factor.num);
}

struct LightParams {
  PF_ParamIndex type, position, height, target, color, intensity;
};

// Positions and targets are points, which the host hands already downsampled.
void readLight(PF_InData* in_data, const LightParams& p, int32_t* type, double (*position)[2],
               double* height, double (*target)[2], double (*color)[4], double* intensity) {
  readPopup(in_data, p.type, type);
  readPoint(in_data, p.position, position);
  readPercent(in_data, p.height, height);
  readPoint(in_data, p.target, target);
  readColor(in_data, p.color, color);
  readPercent(in_data, p.intensity, intensity);
}

// The popup counts the maps from 1, the renderer from 0: the same maps in the same order.
static_assert(kMapColor - 1 == static_cast<int>(MapType::Color) &&
              kMapCustomLayer - 1 == static_cast<int>(MapType::CustomLayer) &&
              kMapGolden - 1 == static_cast<int>(MapType::Golden) &&
              kMapCyberPunk - 1 == static_cast<int>(MapType::CyberPunk) &&
              kMapRainbow - 1 == static_cast<int>(MapType::Rainbow));

}  // namespace

void readRenderSettings(BevelRenderer& r, PF_InData* in_data, const MapLayerWorld* mapLayerWorld) {
  r.layerPixels[0] = layerPixelsAlong(in_data->downsample_x);
  r.layerPixels[1] = layerPixelsAlong(in_data->downsample_y);

  // The pair is ordered together, so both must be read for either to change.
  double start = 0;
  double end = 0;
  const bool haveStart = readNumber(in_data, kBevelStart, &start);
  const bool haveEnd = readNumber(in_data, kBevelEnd, &end);
  if (haveStart && haveEnd) {
    r.bevelStart = std::min(start, end);
    r.bevelEnd = std::max(start, end);
  }

  readPercent(in_data, kBevelHeight, &r.bevelHeight);
  readNumber(in_data, kGamma, &r.gamma);
  readNumber(in_data, kSmooth, &r.smooth);
  readNumber(in_data, kExtrude, &r.extrude);
  readPoint(in_data, kExtrudeCenter, &r.extrudeCenter);
  readPercent(in_data, kEdgeClip, &r.edgeClip);
  readPercent(in_data, kEdgeFeather, &r.edgeFeather);

  int32_t choice = 0;
  if (readPopup(in_data, kMapType, &choice) && mapTypeAt(choice) != r.mapType) {
    r.surfacePrograms = {};  // the next frame builds the programs of the new type
    r.mapType = mapTypeAt(choice);
  }

  readColor(in_data, kColor, &r.solidColor);

  // Only the Custom Layer map samples the Map Layer: for any other type its upload would be a
  // texture of the layer's size that no pass reads.
  if (r.mapType == MapType::CustomLayer) {
    uint32_t mapLayer = 0;
    double mapLayerSize[2] = {0, 0};
    if (mapLayerWorld != nullptr) {
      uploadLayer(in_data, mapLayerWorld->world, mapLayerWorld->format, &mapLayer, &mapLayerSize);
    }
    if (mapLayerWorld != nullptr || readLayer(in_data, kMapLayer, &mapLayer, &mapLayerSize)) {
      r.mapLayerTexture.reset(mapLayer);
    }
  }

  readPercent(in_data, kMapSize, &r.mapSize);
  readAngle(in_data, kMapEvolution, &r.mapEvolution);
  readPercent(in_data, kMetallic, &r.metallic);
  readPercent(in_data, kRoughness, &r.roughness);
  readPercent(in_data, kAmbient, &r.ambient);
  readPercent(in_data, kExtrusionDarken, &r.extrusionDarken);
  readPopup(in_data, kQuality, &r.quality);

  readLight(
      in_data,
      {kLight1Type, kLight1Position, kLight1Height, kLight1Target, kLight1Color, kLight1Intensity},
      &r.light1Type, &r.light1Position, &r.light1Height, &r.light1Target, &r.light1Color,
      &r.light1Intensity);
  readLight(
      in_data,
      {kLight2Type, kLight2Position, kLight2Height, kLight2Target, kLight2Color, kLight2Intensity},
      &r.light2Type, &r.light2Position, &r.light2Height, &r.light2Target, &r.light2Color,
      &r.light2Intensity);
}

bool readReachSettings(PF_InData* in_data, ReachSettings* s) {
  s->layerPixels[0] = layerPixelsAlong(in_data->downsample_x);
  s->layerPixels[1] = layerPixelsAlong(in_data->downsample_y);
  double start = 0;
  double end = 0;
  const bool read[] = {readNumber(in_data, kBevelStart, &start),
                       readNumber(in_data, kBevelEnd, &end),
                       readNumber(in_data, kSmooth, &s->smooth),
                       readNumber(in_data, kExtrude, &s->extrude),
                       readPoint(in_data, kExtrudeCenter, &s->extrudeCenter),
                       readPopup(in_data, kQuality, &s->quality)};
  // The end is the larger of the pair, as the frame orders them.
  s->bevelEnd = std::max(start, end);
  return std::all_of(std::begin(read), std::end(read), [](bool r) { return r; });
}

void releaseMapLayer(BevelRenderer& renderer) { renderer.mapLayerTexture.reset(); }

}  // namespace Kestrix::Bevel
