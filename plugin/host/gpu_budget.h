// How much GPU memory a render thread's frame may hold, and the tiles it renders in: by default
// 512 MiB a thread, so that four render threads stay within 2 GiB beside the host's own memory.
#pragma once

#include <cstdint>

namespace Kestrix::Bevel {

constexpr double kDefaultGpuBudgetMiB = 512;

// The budget in bytes: OSTRA_GPU_MEMORY (MiB, a number above 0) when set, else the default.
double gpuMemoryBudget();
// The largest tile's side OSTRA_TILE_SIZE asks for (pixels, at least 1), or 0: tiles then only as
// the budget and the driver need them. For tests and for a driver that refuses what it reports.
int32_t forcedTileSide();

}  // namespace Kestrix::Bevel
