// How much of pixel (x, y) a disc covers, by supersampling: the share of its n × n sub-pixel
// centres inside the circle. Pixel (x, y) spans x to x + 1 and y to y + 1.
#pragma once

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

}  // namespace ostra::test
