// Where a frame's pixels lie in its layer. A host may ask for part of a layer (the viewer zoomed
// in, a region of interest, a layer partly outside the composition), may hand over an input
// larger than the layer (an effect before this one grew its buffer), and a frame too large for
// the GPU is rendered in parts: each part is a window of the whole render (the canvas), its
// input grown by every pass's reach, and gives exactly the pixels the whole render gives there.
// Positions are the layer's pixels as delivered; lights, colour maps and points are relative to
// the layer, the distance field and the maps to the canvas.
#pragma once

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
  // input there is; grown to hold the input where it does not), both started on the next
  // multiple of `alignment` pixels counted from the layer's corner, and the output kept to the
  // input. Inside the canvas the pixels the input's start leaves out lie in its margin, which the
  // request reaches beyond its output by at least `alignment`; a canvas that does not start on
  // such a pixel (an effect before this one grew the layer by another amount) leaves its first
  // few rows and columns out of every frame. An empty input is left empty.
  static FrameWindow within(const int32_t (&layer)[2], const PixelRect& canvas,
                            const PixelRect& input, const PixelRect& output, int32_t alignment);
  int32_t width() const { return input.x1 - input.x0; }
  int32_t height() const { return input.y1 - input.y0; }
  bool empty() const { return width() <= 0 || height() <= 0; }
  // No pixel of the input lies under the output.
  bool writesNothing() const { return empty() || output.x1 <= output.x0 || output.y1 <= output.y0; }
  bool isWhole() const {
    return input.x0 == canvas.x0 && input.y0 == canvas.y0 && input.x1 == canvas.x1 &&
           input.y1 == canvas.y1;
  }
};

// The reduced maps over a window at Quality's `scale`: map pixel m spans the layer's pixels
// m * scale to (m + 1) * scale, counted from the layer's corner, whatever the canvas (the last
// one past the canvas's edge where the canvas does not end on one). The whole render's map, and
// the part of it the window's maps hold. A window starts on a map pixel (FrameWindow::within).
struct MapWindow {
  int32_t scale = 1;
  int32_t canvasStart[2] = {0, 0};  // the whole map's first pixel
  int32_t canvasEnd[2] = {0, 0};    // the one past its last
  int32_t origin[2] = {0, 0};       // the window's first map pixel
  int32_t size[2] = {0, 0};

  static MapWindow of(const FrameWindow& window, int32_t scale);
};

}  // namespace Kestrix::Bevel
