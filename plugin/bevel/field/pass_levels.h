// How the bevel passes are sized from the settings: the number of jump-flood levels and the
// reduced size the distance field, height map and side run at.
#pragma once

#include <cstdint>

namespace Kestrix::Bevel {

// Quality 0 High, 1 Medium, 2 Low divide each side by 1, 2, 3.
int32_t qualityScaleFor(int32_t quality);
// The scale the maps are built with: limited to 1 ... 4.
int32_t limitQualityScale(int32_t qualityScale);
// The smallest k in 1 ... 10 whose first step width 2^k reaches ceil(ceil(bevelEnd) / scale)
// reduced pixels; 11 beyond that.
int32_t jumpFloodLevels(double bevelEnd, int32_t qualityScale);
// The jump flood's steps: one for each level, widths 2^(levels - 1) down to 1, then widths 2 and
// 1 again, which move the few points the first round leaves a fraction of a pixel off.
inline constexpr int32_t kFloodRefineSteps = 2;
int32_t floodSteps(int32_t levels);
// The level of step `step` (1 ... floodSteps(levels)): its width is 2^(levels - level).
int32_t floodStepLevel(int32_t step, int32_t levels);
double floodStepWidth(int32_t step, int32_t levels);

}  // namespace Kestrix::Bevel
