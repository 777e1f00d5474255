// Images as quellon holds them: straight-alpha RGBA, rows top to bottom, 8 or 16 bits a channel
// (0 to 255, 0 to 65535) or float (0 to 1, above 1 where a float world keeps highlights).
#pragma once

#include <cstdint>
#include <vector>

namespace ostra::cli {

template <typename Channel>
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Channel> rgba;  // width × height × 4
};

using RgbaImage = Image<uint8_t>;
using Rgba16Image = Image<uint16_t>;
using FloatImage = Image<float>;

struct ImageSize {
  int width = 0;
  int height = 0;
};

}  // namespace ostra::cli
