/*
 * Computes how far a frame's output pixels depend on the layer around them, along x and along y,
 * by adding up the reach of each pass. The surface and seed aprons and the part alignment are in
 * layer pixels, while the side, blur, height and flood aprons are in map pixels and get multiplied
 * by the quality scale. Settings that are not finite, or a layer pixel size that is not positive,
 * give an infinite reach.
 */
#include "plugin/bevel/frame_reach.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "plugin/bevel/field/distance_field.h"
#include "plugin/bevel/field/pass_levels.h"
#include "plugin/bevel/relief/gaussian_blur.h"
#include "plugin/bevel/relief/height_pass.h"
#include "plugin/bevel/relief/side_pass.h"
#include "plugin/bevel/surface/surface_shading.h"

namespace Kestrix::Bevel {

// The clamped quality scale: quality 2 gives scale 3, so a part starts on a multiple of 3 layer
// pixels.
int32_t partAlignment(int32_t quality) { return limitQualityScale(qualityScaleFor(quality)); }

Apron frameReach(const ReachSettings& s, const PixelRect& output) {
  constexpr double kInfinite = std::numeric_limits<double>::infinity();
  const bool finite = std::isfinite(s.bevelEnd) && std::isfinite(s.smooth) &&
                      std::isfinite(s.extrude) && std::isfinite(s.extrudeCenter[0]) &&
                      std::isfinite(s.extrudeCenter[1]) && s.layerPixels[0] > 0 &&
                      s.layerPixels[1] > 0;
  if (!finite) return {kInfinite, kInfinite};
  // Clamped to 1 ... 4, as the maps are built.
  const int32_t scale = limitQualityScale(qualityScaleFor(s.quality));
  // As the frame's passes take them (bevel_render.cpp, height_map_builder.cpp).
  const int32_t levels =
      jumpFloodLevels(s.bevelEnd / std::min(s.layerPixels[0], s.layerPixels[1]), scale);
  const Apron surface = surfaceApron(scale);
  const Apron seed = seedApron(scale);
  const Apron flood = floodApron(levels);
  const Apron height = heightApron();
  const double sigma[2] = {s.smooth / s.layerPixels[0], s.smooth / s.layerPixels[1]};
  Apron blur;
  // The blur counts only when a sigma reaches one map pixel, the same test the height map builder
  // blurs on.
  if (std::max(sigma[0], sigma[1]) >= 1.0) {
    blur =
        blurApron(blurSampleRadius(std::round(sigma[0])), blurSampleRadius(std::round(sigma[1])));
    // The blur's mask reads a pixel beyond its samples.
    blur.x += 2;
    blur.y += 2;
  }
  Apron side;
  if (s.extrude >= 1.0) {
    // The side the surface reads around the output, in the maps' pixels.
    const PixelRect read{static_cast<int32_t>(std::floor((output.x0 - surface.x) / scale)),
                         static_cast<int32_t>(std::floor((output.y0 - surface.y) / scale)),
                         static_cast<int32_t>(std::ceil((output.x1 + surface.x) / scale)),
                         static_cast<int32_t>(std::ceil((output.y1 + surface.y) / scale))};
    // The centre is divided by the scale to match the map-pixel read rectangle.
    const double center[2] = {s.extrudeCenter[0] / scale, s.extrudeCenter[1] / scale};
    side = sideApron(read, center, s.extrude);
  }
  const double alignment = partAlignment(s.quality);
  // Map-pixel aprons scale up: at scale 2, a flood apron of 15 map pixels adds 30 layer pixels.
  return {surface.x + seed.x + alignment + scale * (side.x + blur.x + height.x + flood.x),
          surface.y + seed.y + alignment + scale * (side.y + blur.y + height.y + flood.y)};
}

}  // namespace Kestrix::Bevel
