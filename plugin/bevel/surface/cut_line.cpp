#include "plugin/bevel/surface/cut_line.h"

#include <cmath>

namespace Kestrix::Bevel {
namespace {

// The x in 0..1 with 3x² - 2x³ = y: smoothstep's inverse on its rising part.
double inverseSmoothstep(double y) { return 0.5 - std::sin(std::asin(1.0 - 2.0 * y) / 3.0); }

}  // namespace

double cutHeight(double startClip, double exponent, double edgeClip) {
  constexpr double kEverything = 2.0;
  const double start = startClip > 0.0 ? startClip : 0.0;  // NaN too
  if (!(edgeClip > 0.0)) return start >= 1.0 ? 1.0 : start;
  // The rise the shaped height needs to pass the clip: shaped = rise ^ exponent.
  const double rise = std::pow(edgeClip, 1.0 / exponent);
  if (!(rise < 1.0)) return kEverything;
  if (start >= 1.0) return 1.0;
  return start + (1.0 - start) * inverseSmoothstep(rise);
}

}  // namespace Kestrix::Bevel
