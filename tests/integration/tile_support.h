// What the tiles' tests share: an environment variable set for a scope, a layer holding one
// disc, and a crop.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "AE_Effect.h"
#include "image.h"

namespace ostra::test {

// Sets an environment variable for the scope, unset again after.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
  }
  ~ScopedVariable() {
#ifdef _WIN32
    _putenv_s(name_, "");
#else
    unsetenv(name_);
#endif
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
};

// `width` x `height` transparent pixels with an opaque disc of `radius` around (cx, cy).
inline cli::RgbaImage discLayer(int width, int height, int cx, int cy, int radius) {
  cli::RgbaImage image{width, height, {}};
  image.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  for (int y = cy - radius; y <= cy + radius; ++y) {
    for (int x = cx - radius; x <= cx + radius; ++x) {
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius) continue;
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = 230, p[1] = 120, p[2] = 40, p[3] = 255;
    }
  }
  return image;
}

// The pixels of `image` in `r`.
template <typename Image>
Image cropOf(const Image& image, const PF_LRect& r) {
  Image out{r.right - r.left, r.bottom - r.top, {}};
  for (int y = r.top; y < r.bottom; ++y) {
    const auto row = image.rgba.begin() + (static_cast<ptrdiff_t>(y) * image.width + r.left) * 4;
    out.rgba.insert(out.rgba.end(), row, row + static_cast<ptrdiff_t>(out.width) * 4);
  }
  return out;
}

}  // namespace ostra::test
