/*
 * Turns the cost model's constants and a draw's textures into PassWork estimates for the bevel's
 * passes. Most functions build one draw's work through `textureDraw`, `boundTargetDraw` or
 * `drawWork` and scale it by the share of pixels the draw covers, some then replacing `bytesRead`
 * with a share of one source texture's size. `sideCost` instead simulates the side shader's loops:
 * it follows a ray from each marked tile's centre pixel, directed away from `center`, over a
 * coarse grid of marked cells, then averages the fetches and operations over those tiles.
 */
#include "plugin/bevel/profiling/pass_costs.h"

#include <algorithm>
#include <cmath>

#include "plugin/bevel/profiling/pass_work.h"

using namespace gl33core;

namespace Kestrix::Bevel {

SideCost sideCost(const TileRegion& region, const MapCells& cells, int32_t cellSize,
                  const double* center, double extrude) {
  // The shader's loops: a sample every 1/31.6 px up to 256 along a ray of len = r * strength,
  // fetched only within a cell of the points of the walk that meet a marked cell.
  constexpr double kMaxSamples = 256;
  const double strength = sideRayStrength(extrude);
  const auto marked = [&](double x, double y) {
    // Positions are clamped to the grid, so points off the map count as the nearest edge cell.
    const auto cell = [&](double v, int32_t count) {
      return static_cast<size_t>(std::clamp(std::floor(v / cellSize), 0.0, count - 1.0));
    };
    return cells.bytes[cell(y, cells.rows) * static_cast<size_t>(cells.stride) +
                       cell(x, cells.columns)] != 0;
  };
  SideCost sum;
  double tiles = 0;
  for (int32_t r = 0; r < region.rows(); ++r) {
    for (int32_t c = 0; c < region.columns(); ++c) {
      if (!region.marked(c, r)) continue;
      ++tiles;
      const PixelRect t = region.tileRect(c, r);
      // The tile's bounds halved in integers, plus 0.5 to reach the pixel's centre: bounds 0 and
      // 64 give 32.5.
      const double px = (t.x0 + t.x1) / 2 + 0.5, py = (t.y0 + t.y1) / 2 + 0.5;
      const double dx = px - center[0], dy = py - center[1];
      const double len = std::hypot(dx, dy) * strength;
      // Each marked tile pays one fetch and 20 operations, even when its ray is too short to walk.
      sum.fetches += 1;
      sum.operations += 20;
      // Rays of one pixel or less and non-finite lengths add nothing more; the negated test also
      // catches NaN.
      if (!(len > 1.0) || !std::isfinite(len)) continue;
      // The step is len / 256, at least 10^-1.5 (about 1/31.6 px) and at most len: a 100 px ray
      // steps 0.39 and takes 254 samples.
      const double step = std::min(std::max(1.0 / std::pow(10.0, 1.5), len / kMaxSamples), len);
      const double samples = std::min(kMaxSamples, std::floor((len - 1.0) / step) + 1.0);
      // Walk points one cell apart from 1 to len: len 100 with 8-pixel cells gives ceil(99 / 8) +
      // 1 = 14.
      const double points = std::ceil((len - 1.0) / cellSize) + 1;
      double from = 1, to = len;
      // A walk longer than `kSideMaxCells` points is not simulated, and the whole ray from 1 to
      // len counts as fetched.
      if (points <= kSideMaxCells) {
        // `from` above `to` means that no marked cell has been met yet.
        from = len + 1;
        to = 0;
        for (int32_t j = 0; j < points; ++j) {
          // The last point is clamped to len, so the walk ends at the ray's tip.
          const double i = std::min(1.0 + j * cellSize, len);
          if (marked(px + i / len * dx * strength, py + i / len * dy * strength)) {
            from = std::min(from, i);
            to = i;
          }
        }
        sum.fetches += points;
        sum.operations += points * kSideOperationsPerCell;
        // A ray that meets no marked cell pays only for its walk and the base cost, with no sample
        // weights.
        if (from > to) continue;
        // Samples within a cell of a point that met a mark are fetched, so the stretch grows by
        // one cell each way.
        from -= cellSize;
        to += cellSize;
      }
      // Samples in the stretch clipped to 1..len, one per step, capped at the ray's sample count;
      // every sample, fetched or not, pays its weight.
      const double fetched = std::max(0.0, std::min(to, len) - std::max(from, 1.0)) / step + 1.0;
      sum.fetches += std::min(fetched, samples);
      sum.operations += std::min(fetched, samples) * kSideOperationsPerSample +
                        samples * kSideOperationsPerWeight;
    }
  }
  // Averaged over the marked tiles to give a per-pixel cost; with no marked tile both stay 0.
  if (tiles > 0) {
    sum.fetches /= tiles;
    sum.operations /= tiles;
  }
  return sum;
}

// 2n + 1 texels, from x - n to x + n; a negative radius counts as 0.
double blurRowFetches(int32_t sampleRadius) { return 2.0 * std::max(sampleRadius, 0) + 1; }

// 2n + 2 rows, from y - n to y + 1 + n, covering both pixels of a packed texel.
double blurColumnFetches(int32_t sampleRadius) { return 2.0 * std::max(sampleRadius, 0) + 2; }

PassWork seedWork(GLuint wholeMap, GLuint layer, double packedShare, double share, double fetches,
                  double operations) {
  PassWork work =
      Kestrix::Bevel::share(textureDraw(wholeMap, {}, fetches, operations), packedShare);
  // The layer is read once over its region, so its bytes replace what `textureDraw` counted.
  work.bytesRead = share * textureBytes(layer);
  return work;
}

PassWork farSeedWork(GLuint wholeMap, GLuint layer, double packedShare, double share) {
  // The far seed costs 2 fetches and 16 operations a fragment.
  return seedWork(wholeMap, layer, packedShare, share, 2, 16);
}

PassWork sideAlphaWork(GLuint sideAlpha, double share) {
  // The sides' texture is packed: a share of the map's pixels is the same share of it.
  return Kestrix::Bevel::share(textureDraw(sideAlpha, {}, 0, 2), share);
}

PassWork farPointWork(GLuint wholeMap, double packedShare) {
  // A write with no fetch and one operation.
  return Kestrix::Bevel::share(textureDraw(wholeMap, {}, 0, 1), packedShare);
}

PassWork floodStepWork(GLuint wholeMap, GLuint sideAlpha, bool last, double fragmentShare,
                       double share) {
  const double fetches = last ? kLastFloodStepFetches : kJumpFloodFetches;
  // A packed step computes two pixels, hence twice the operations; the last step uses its own
  // fetch count and the single-pixel operations.
  const double operations = last ? kJumpFloodOperations : 2 * kJumpFloodOperations;
  PassWork work =
      Kestrix::Bevel::share(textureDraw(wholeMap, {}, fetches, operations), fragmentShare);
  // A packed map is half its texture.
  work.bytesRead = share * (textureBytes(wholeMap) * 0.5 + (last ? textureBytes(sideAlpha) : 0.0));
  return work;
}

PassWork plainHeightWork(GLuint map, GLuint layer, double share) {
  return Kestrix::Bevel::share(textureDraw(map, {layer}, 1, 8), share);
}

PassWork blurColumnWork(GLuint destination, GLuint source, int32_t radius, double readShare) {
  const double fetches = blurColumnFetches(radius);
  // Four operations per fetch plus 4, over half the read share; radius 3 gives 8 fetches and 36
  // operations, and the source's bytes are the full read share.
  PassWork work =
      Kestrix::Bevel::share(textureDraw(destination, {}, fetches, 4 * fetches + 4), readShare / 2);
  work.bytesRead = readShare * textureBytes(source);
  return work;
}

PassWork blurRowWork(GLuint intermediate, GLuint destination, int32_t radius, double keptShare) {
  // The intermediate holds half the map's texels, the destination's lower rows half its own.
  const double fetches = blurRowFetches(radius);
  PassWork work =
      Kestrix::Bevel::share(textureDraw(intermediate, {}, fetches, 4 * fetches + 4), keptShare);
  work.bytesRead = keptShare * textureBytes(destination) / 2;
  return work;
}

PassWork blurUnpackWork(GLuint destination, GLuint intermediate, GLuint unblurred,
                        double keptShare) {
  return Kestrix::Bevel::share(
      textureDraw(destination, {intermediate, unblurred}, 2, kBlurUnpackOperations), keptShare);
}

PassWork sideShownWork(GLuint side, GLuint layer, bool atTexels, double share) {
  // Marking from the layer reads nine texels around each map pixel, 27 operations; otherwise a
  // single fetch and 0 in place of the layer.
  const double fetches = atTexels ? 9 : 1;
  return Kestrix::Bevel::share(
      textureDraw(side, {atTexels ? layer : 0}, fetches, fetches * kSideShownOperationsPerFetch),
      share);
}

PassWork sideWork(GLuint side, GLuint heights, const SideCost& cost, double share) {
  return Kestrix::Bevel::share(textureDraw(side, {heights}, cost.fetches, cost.operations), share);
}

PassWork coverageMarkWork(double framePixels, GLuint coverage, double share) {
  // Counted from the frame's pixel count scaled by share, with the coverage texture's bytes read
  // over the same share.
  return drawWork(framePixels * share, 1, textureBytes(coverage) * share, 1,
                  kCoverageMarkOperations);
}

PassWork stencilClearWork(double framePixels) { return drawWork(framePixels, 0, 0, 1, 0); }

PassWork surfaceWork(std::initializer_list<GLuint> sources, double fetches, double operations,
                     double share) {
  return Kestrix::Bevel::share(boundTargetDraw(sources, fetches, operations), share);
}

PassWork conversionWork(std::initializer_list<GLuint> sources, double share) {
  return Kestrix::Bevel::share(boundTargetDraw(sources, 1, kConversionOperations), share);
}

PassWork frameConversionWork(double pixels, double targetBytes, double bytesPerPixel) {
  // Bytes read are the pixels times `targetBytes`: 1000 pixels of an 8-byte target read 8000
  // bytes.
  return drawWork(pixels, 1, pixels * targetBytes, bytesPerPixel, kConversionOperations);
}

// A work value with only the byte count set and every other field 0.
PassWork transferWork(double bytes) { return {0, bytes, 0, 0}; }

}  // namespace Kestrix::Bevel
