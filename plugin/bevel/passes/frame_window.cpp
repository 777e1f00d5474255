#include "plugin/bevel/passes/frame_window.h"

#include <algorithm>

namespace Kestrix::Bevel {
namespace {

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
  PixelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
              std::min(a.y1, b.y1)};
  r.x1 = std::max(r.x1, r.x0);
  r.y1 = std::max(r.y1, r.y0);
  return r;
}

// `from` moved on to the next multiple of `alignment` counted from `origin`.
int32_t aligned(int32_t from, int32_t origin, int32_t alignment) {
  const int64_t offset = static_cast<int64_t>(from) - origin;
  const int64_t past = offset % alignment;
  return past == 0 ? from : static_cast<int32_t>(from + (alignment - past));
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
  w.input.x0 = std::min(aligned(input.x0, w.canvas.x0, alignment), input.x1);
  w.input.y0 = std::min(aligned(input.y0, w.canvas.y0, alignment), input.y1);
  w.output = intersection(output, w.input);
  return w;
}

}  // namespace Kestrix::Bevel
