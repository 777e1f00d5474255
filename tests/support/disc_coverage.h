// How much of pixel (x, y) a disc covers, by supersampling: the share of its n × n sub-pixel
// centres inside the circle; and a quicker soft edge a pixel wide. Pixel (x, y) spans x to x + 1
// and y to y + 1.
#pragma once

#include <algorithm>
#include <cmath>

namespace ostra::test {

inline double discCoverage(int x, int y, double centreX, double centreY, double radius, int n) {
  int inside = 0;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const double dx = x + (i + 0.5) / n - centreX, dy = y + (j + 0.5) / n - centreY;
      inside += dx * dx + dy * dy <= radius * radius;
    }
  }
  return static_cast<double>(inside) / (n * n);
}

// A disc whose edge ramps from 1 to 0 over the pixel its circle crosses, by the distance of
// the pixel's centre.
inline double softDisc(int x, int y, double centreX, double centreY, double radius) {
  const double d = std::hypot(x + 0.5 - centreX, y + 0.5 - centreY);
  return std::clamp(radius - d + 0.5, 0.0, 1.0);
}

}  // namespace ostra::test
