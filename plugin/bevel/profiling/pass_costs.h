// What the bevel's passes ask of the GPU, as the benchmark's cost model counts it: texels fetched
// and arithmetic operations a pixel, counted by hand from the GLSL (a transcendental as four),
// the loop counts of the frame's settings, and each draw's work from the textures it reads and
// writes. Estimates for ranking passes and projecting them onto a GPU, not a measurement. Each
// draw's work is asked for only while the frame is timed (passes/executor.h).
#pragma once

#include <glbinding/gl33core/gl.h>

#include <cstdint>
#include <initializer_list>

#include "plugin/bevel/profiling/pass_timer.h"
#include "plugin/bevel/regions/frame_regions.h"
#include "plugin/bevel/regions/tile_region.h"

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

// The work of each draw. `share`: the share of the target's (or, for packed maps, of a whole
// map's) pixels the draw covers.

// The seed's draws, a fragment for two pixels into a packed map, counted as their share of a
// whole map's texels (`packedShare`), the layer's pixels of their region (`share`) read once.
PassWork seedWork(gl::GLuint wholeMap, gl::GLuint layer, double packedShare, double share,
                  double fetches, double operations);
// The far point where the seed's samples cannot meet an edge.
PassWork farSeedWork(gl::GLuint wholeMap, gl::GLuint layer, double packedShare, double share);
// Each pixel's side and alpha, which the seed writes beside its points.
PassWork sideAlphaWork(gl::GLuint sideAlpha, double share);
// The far point written without a step's work.
PassWork farPointWork(gl::GLuint wholeMap, double packedShare);
// A flood step: a packed one draws a fragment for two pixels and fetches the three texels of each
// row both share; the last a fragment a pixel, two texels a row and its side.
PassWork floodStepWork(gl::GLuint wholeMap, gl::GLuint sideAlpha, bool last, double fragmentShare,
                       double share);
// The flat heights far from every edge, from one sample of the layer.
PassWork plainHeightWork(gl::GLuint map, gl::GLuint layer, double share);
// The blur's vertical pass into packed rows over `readShare` of the map (every row fetched
// weighed for both pixels of a texel), its horizontal pass from them over `keptShare`, and its
// last pass reading them and the unblurred map.
PassWork blurColumnWork(gl::GLuint destination, gl::GLuint source, int32_t radius,
                        double readShare);
PassWork blurRowWork(gl::GLuint intermediate, gl::GLuint destination, int32_t radius,
                     double keptShare);
PassWork blurUnpackWork(gl::GLuint destination, gl::GLuint intermediate, gl::GLuint unblurred,
                        double keptShare);
// Where the side is read, marked from the layer or from cells.
PassWork sideShownWork(gl::GLuint side, gl::GLuint layer, bool atTexels, double share);
// The side over its whole region (where its surface reads it is known on the GPU only).
PassWork sideWork(gl::GLuint side, gl::GLuint heights, const SideCost& cost, double share);
// A surface's coverage marked in the stencil over `share` of the frame: the coverage's texel and
// a byte of stencil a pixel.
PassWork coverageMarkWork(double framePixels, gl::GLuint coverage, double share);
// The frame's stencil cleared.
PassWork stencilClearWork(double framePixels);
// A surface over `share` of the bound target, reading `sources`, its colour map's operations on
// top of its own.
PassWork surfaceWork(std::initializer_list<gl::GLuint> sources, double fetches, double operations,
                     double share);
// One fetch of a target a pixel into the host's depth, over `share` of it.
PassWork conversionWork(std::initializer_list<gl::GLuint> sources, double share);
// The frame's target converted whole: `targetBytes` a pixel read, `bytesPerPixel` written.
PassWork frameConversionWork(double pixels, double targetBytes, double bytesPerPixel);
// Bytes across the bus (the upload, the read-back).
PassWork transferWork(double bytes);

}  // namespace Kestrix::Bevel
