/*
 * Reads two environment variables as positive numbers and turns them into a GPU byte budget and a
 * forced tile side, falling back when they are unset or unusable.
 */
#include "plugin/host/gpu_budget.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Kestrix::Bevel {
namespace {

// The variable's number, or 0 when unset or not a finite number above 0.
double positiveNumber(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return 0;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  // Trailing text such as "512MB" is refused, as are infinities, NaN, 0 and negatives.
  if (end == text || *end != '\0' || !std::isfinite(value) || value <= 0) return 0;
  return value;
}

}  // namespace

double gpuMemoryBudget() {
  const double mib = positiveNumber("OSTRA_GPU_MEMORY");
  // OSTRA_GPU_MEMORY=256 gives 268435456 bytes.
  return (mib > 0 ? mib : kDefaultGpuBudgetMiB) * 1024.0 * 1024.0;
}

int32_t forcedTileSide() {
  const double side = positiveNumber("OSTRA_TILE_SIZE");
  // Fractions truncate (300.7 gives 300), values below 1 give 0, and the 1e9 cap keeps the cast
  // within int32_t.
  return side >= 1 ? static_cast<int32_t>(std::min(side, 1.0e9)) : 0;
}

}  // namespace Kestrix::Bevel
