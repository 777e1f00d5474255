// What a layer of width x height pixels holds, block by block, from its alpha at each pixel
// (0 to 1, as the passes read it): the blocks the plug-in reads from a host world, made directly.
#pragma once

#include <functional>

#include "plugin/gpu/alpha_blocks.h"

namespace ostra::test {

inline Kestrix::Bevel::AlphaBlocks alphaBlocksOf(const std::function<float(int, int)>& alphaAt,
                                                 int width, int height) {
  Kestrix::Bevel::AlphaBlocks blocks;
  blocks.reset(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) blocks.add(x, y, alphaAt(x, y));
  }
  blocks.finish();
  return blocks;
}

}  // namespace ostra::test
