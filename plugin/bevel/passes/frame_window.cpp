/*
 * Places a frame's pixels in its layer on an alignment grid, using integer division that rounds
 * toward negative or positive infinity so that positions left of or above the layer's corner round
 * the same way as positive ones. `within` grows the canvas to hold the input, moves both starts
 * onto the grid and cuts the output to the input. `MapWindow::of` then divides that window by the
 * map scale, rounding starts down and ends up.
 */
#include "plugin/bevel/passes/frame_window.h"

#include <algorithm>

namespace Kestrix::Bevel {
namespace {

int32_t floorDiv(int32_t value, int32_t by) {
  const int32_t q = value / by;
  // C++ division truncates toward zero: -5 / 4 gives -1, and since the remainder is non-zero and
  // the value negative it is lowered to -2.
  return (value % by != 0 && value < 0) ? q - 1 : q;
}

int32_t ceilDiv(int32_t value, int32_t by) { return -floorDiv(-value, by); }

// `from` moved on to the next multiple of `alignment`.
int32_t alignedUp(int32_t from, int32_t alignment) {
  // Multiplied in 64 bits so a quotient near the int32 limit times the alignment does not overflow
  // before the cast; `alignedUp(-5, 4)`: `ceilDiv` gives -1, so -4.
  return static_cast<int32_t>(static_cast<int64_t>(ceilDiv(from, alignment)) * alignment);
}

}  // namespace

FrameWindow FrameWindow::within(const int32_t (&layer)[2], const PixelRect& canvas,
                                const PixelRect& input, const PixelRect& output,
                                int32_t alignment) {
  FrameWindow w;
  w.layer[0] = layer[0];
  w.layer[1] = layer[1];
  w.input = input;
  if (w.empty()) {
    w.canvas = w.output = {input.x0, input.y0, input.x0, input.y0};
    return w;
  }
  w.canvas = {std::min(canvas.x0, input.x0), std::min(canvas.y0, input.y0),
              std::max(canvas.x1, input.x1), std::max(canvas.y1, input.y1)};
  alignment = std::max(alignment, 1);
  // Clamped to the end, so a canvas shorter than one alignment step becomes empty along that axis
  // instead of inverted.
  w.canvas.x0 = std::min(alignedUp(w.canvas.x0, alignment), w.canvas.x1);
  w.canvas.y0 = std::min(alignedUp(w.canvas.y0, alignment), w.canvas.y1);
  // The input's start is aligned, kept at or after the canvas's start and at or before its own
  // end: `input.x0` 5 at alignment 4 becomes 8, unless `input.x1` is below 8.
  w.input.x0 = std::min(std::max(alignedUp(input.x0, alignment), w.canvas.x0), input.x1);
  w.input.y0 = std::min(std::max(alignedUp(input.y0, alignment), w.canvas.y0), input.y1);
  // The output is cut to the input, which may have been narrowed at its start.
  w.output = intersection(output, w.input);
  return w;
}

MapWindow MapWindow::of(const FrameWindow& window, int32_t scale) {
  MapWindow map;
  map.scale = std::max(scale, 1);
  const int32_t canvas[2][2] = {{window.canvas.x0, window.canvas.x1},
                                {window.canvas.y0, window.canvas.y1}};
  const int32_t input[2][2] = {{window.input.x0, window.input.x1},
                               {window.input.y0, window.input.y1}};
  for (int a = 0; a < 2; ++a) {
    map.canvasStart[a] = floorDiv(canvas[a][0], map.scale);
    // The end is at least one map pixel past the start, so even an empty canvas gets a one-pixel
    // map; a canvas 0..10 at scale 4 spans map pixels 0 to 3.
    map.canvasEnd[a] = std::max(ceilDiv(canvas[a][1], map.scale), map.canvasStart[a] + 1);
    map.origin[a] = floorDiv(input[a][0], map.scale);
    // From the input's start rounded down to its end rounded up, at least 1: input 5..13 at scale
    // 4 gives origin 1, end 4, size 3.
    map.size[a] = std::max(1, ceilDiv(input[a][1], map.scale) - map.origin[a]);
  }
  return map;
}

}  // namespace Kestrix::Bevel
