// A rectangle of a target's pixels: columns x0 to x1 - 1, rows y0 to y1 - 1.
#pragma once

#include <cstdint>

namespace Kestrix::Bevel {

struct PixelRect {
  int32_t x0 = 0;
  int32_t y0 = 0;
  int32_t x1 = 0;
  int32_t y1 = 0;
};

inline bool operator==(const PixelRect& a, const PixelRect& b) {
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

// The pixels both hold; empty (but placed) when they do not meet.
inline PixelRect intersection(const PixelRect& a, const PixelRect& b) {
  PixelRect r{a.x0 > b.x0 ? a.x0 : b.x0, a.y0 > b.y0 ? a.y0 : b.y0, a.x1 < b.x1 ? a.x1 : b.x1,
              a.y1 < b.y1 ? a.y1 : b.y1};
  r.x1 = r.x1 > r.x0 ? r.x1 : r.x0;
  r.y1 = r.y1 > r.y0 ? r.y1 : r.y0;
  return r;
}

}  // namespace Kestrix::Bevel
