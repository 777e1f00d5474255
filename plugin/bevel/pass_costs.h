// What the bevel's shaders do a pixel, as the benchmark's cost model counts it: texels fetched
// and arithmetic operations, counted by hand from the GLSL (a transcendental as four), and the
// loop counts of the frame's settings. Estimates for ranking passes and projecting them onto a
// GPU, not a measurement.
#pragma once

#include <cstdint>

#include "plugin/bevel/frame_regions.h"
#include "plugin/bevel/tile_region.h"

namespace Kestrix::Bevel {

// A seed fragment's two pixels: one 4 x 3 block of samples, each pixel's seed worked out from
// nine of them, and whether a soft edge may run there (its gradient and steepest step). The soft
// edge's own work (probes along the gradient, the contour between the pixels' centres) runs only
// in blocks of pixels beside a soft edge, and is not counted.
inline constexpr double kSeedFetches = 12;
inline constexpr double kSeedOperations = 2 * 160;
// A map smaller than the layer: each sample is four texels the seed weighs itself.
inline constexpr double kSeedFetchesBetweenTexels = 4 * kSeedFetches;
inline constexpr double kSeedOperationsBetweenTexels = kSeedOperations + 12 * 12;
inline constexpr double kJumpFloodFetches = 9;
inline constexpr double kJumpFloodOperations = 120;
// The last step: two texels in each of three rows, and the pixel's side.
inline constexpr double kLastFloodStepFetches = 7;
// The blur's last pass: a packed texel and the unblurred map read, the shape's mask applied.
inline constexpr double kBlurUnpackOperations = 8;
inline constexpr double kSideOperationsPerSample = 12;
// A sample outside the stretch a ray fetches adds its weight only; a point of the walk over the
// cells is one fetch of a byte.
inline constexpr double kSideOperationsPerWeight = 4;
inline constexpr double kSideOperationsPerCell = 8;
// Where the side is read, marked from the layer's pixels around each map pixel: a comparison
// each.
inline constexpr double kSideShownOperationsPerFetch = 3;
// Cells looked at along a ray at most; a longer ray is fetched along its whole length.
inline constexpr int32_t kSideMaxCells = 64;
// The relief (nine heights), two Cook-Torrance lights, the cuts; the colour map comes on top.
inline constexpr double kSurfaceFetches = 10;
inline constexpr double kSurfaceOperations = 360;
// Where a surface's coverage shows, marked in the stencil: a fetch and a comparison.
inline constexpr double kCoverageMarkOperations = 4;
// The final conversion into the host's pixels: colour divided by alpha, the multiplier, the
// transparent cut.
inline constexpr double kConversionOperations = 10;

// The colour map's operations a pixel at `mapSize` (clamped as the surface is given it).
double mapColourOperations(int32_t mapType, double mapSize);
// What the side pass does a pixel of `region`, averaged over the region from the centre pixel of
// each of its tiles: the walk over `cells` (of `cellSize` map pixels), and for a ray that meets a
// marked cell every sample's weight and the samples fetched along the stretch it meets them in.
struct SideCost {
  double fetches = 0;
  double operations = 0;
};
SideCost sideCost(const TileRegion& region, const MapCells& cells, int32_t cellSize,
                  const double* center, double extrude);
// The blur's fetches for each texel of its packed rows: the horizontal pass's columns x - n to
// x + n, the vertical pass's rows y - n to y + 1 + n.
double blurRowFetches(int32_t sampleRadius);
double blurColumnFetches(int32_t sampleRadius);

}  // namespace Kestrix::Bevel
