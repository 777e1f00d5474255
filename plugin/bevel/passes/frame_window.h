// Where a frame's pixels lie in its layer. A host may ask for part of a layer (the viewer zoomed
// in, a region of interest, a layer partly outside the composition), may hand over an input
// larger than the layer (an effect before this one grew its buffer), and a frame too large for
// the GPU is rendered in parts: each part is a window of the whole render (the canvas), its
// input grown by every pass's reach, and gives exactly the pixels the whole render gives there.
// Positions are the layer's pixels as delivered; lights, colour maps and points are relative to
// the layer, the distance field and the maps to the canvas.
#pragma once

#include <algorithm>
#include <cstdint>

#include "plugin/gpu/pixel_rect.h"

namespace Kestrix::Bevel {

struct FrameWindow {
  int32_t layer[2] = {0, 0};  // the layer's own size
  PixelRect canvas;           // what a whole render covers
  PixelRect input;            // this frame's pixels: the input uploaded, inside the canvas
  PixelRect output;           // what this frame writes, inside the input

  // A whole render of a layer of `width` x `height`, from its corner.
  static FrameWindow whole(int32_t width, int32_t height) {
    const PixelRect all{0, 0, width, height};
    return {{width, height}, all, all, all};
  }
  // The window a host's request makes: `input` (the pixels handed over) in `canvas` (all the
  // input there is; grown to hold the input where it does not), started on the next multiple of
  // `alignment` pixels from the canvas's start unless it starts at the canvas's edge, and the
  // output kept to it. The pixels the start leaves out lie in the input's grown margin, which
  // the request reaches beyond its output by at least `alignment`. An empty input is left empty.
  static FrameWindow within(const int32_t (&layer)[2], const PixelRect& canvas,
                            const PixelRect& input, const PixelRect& output, int32_t alignment);
  int32_t width() const { return input.x1 - input.x0; }
  int32_t height() const { return input.y1 - input.y0; }
  // The input's first pixel in the canvas's pixels.
  int32_t inCanvasX() const { return input.x0 - canvas.x0; }
  int32_t inCanvasY() const { return input.y0 - canvas.y0; }
  bool empty() const { return width() <= 0 || height() <= 0; }
  // No pixel of the input lies under the output.
  bool writesNothing() const { return empty() || output.x1 <= output.x0 || output.y1 <= output.y0; }
  bool isWhole() const {
    return input.x0 == canvas.x0 && input.y0 == canvas.y0 && input.x1 == canvas.x1 &&
           input.y1 == canvas.y1;
  }
};

// The reduced maps over a window: the canvas's map at Quality's scale (map pixel m spans canvas
// pixels m * scale to (m + 1) * scale, the last one past the canvas's edge where the canvas is
// not a whole number of them), and the part of it the window's maps hold. A window starts on an
// even map pixel's first canvas pixel (FrameWindow::within), or at the canvas's own edge.
struct MapWindow {
  int32_t scale = 1;
  int32_t canvasSize[2] = {0, 0};
  int32_t origin[2] = {0, 0};  // the window's first map pixel, in the canvas's map
  int32_t size[2] = {0, 0};

  static MapWindow of(const FrameWindow& window, int32_t scale) {
    MapWindow map;
    map.scale = scale;
    const int32_t canvas[2] = {window.canvas.x1 - window.canvas.x0,
                               window.canvas.y1 - window.canvas.y0};
    const int32_t from[2] = {window.inCanvasX(), window.inCanvasY()};
    const int32_t to[2] = {from[0] + window.width(), from[1] + window.height()};
    for (int a = 0; a < 2; ++a) {
      map.canvasSize[a] = std::max(1, (canvas[a] + scale - 1) / scale);
      map.origin[a] = from[a] / scale;
      map.size[a] = std::max(1, (to[a] + scale - 1) / scale - map.origin[a]);
    }
    return map;
  }
};

}  // namespace Kestrix::Bevel
