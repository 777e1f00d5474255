// Marks in the bound framebuffer's stencil, for a later draw to draw only where they are.
#pragma once

#include <cstdint>

namespace Kestrix::Bevel {

// Draws the first `vertexCount` vertices of the bound geometry with the program in use, writing
// no colour: sets `bits` in the stencil wherever a fragment is not discarded.
void drawStencilMark(int32_t vertexCount, uint32_t bits);
// From here on, draws only where the stencil holds `bits` (0: everywhere, the test off).
void drawWhereMarked(uint32_t bits);

}  // namespace Kestrix::Bevel
