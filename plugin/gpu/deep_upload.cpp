#include "plugin/gpu/deep_upload.h"

#include <glbinding/gl33core/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

// A host channel as the passes read it: over its full intensity, never NaN, infinite or
// negative; alpha at most 1, and colour too unless the world keeps highlights.
float texel(float value, const WorldFormat& format, bool alpha) {
  if (!std::isfinite(value) || value <= 0.0f) return 0.0f;
  const float level = value / format.channelMax;
  return alpha || !format.keepsHighlights ? std::min(level, 1.0f) : level;
}

template <typename Channel>
void convertRow(const uint8_t* row, int32_t width, const WorldFormat& format, float* out) {
  for (int32_t i = 0; i < width * 4; ++i) {
    Channel channel;  // host rows need not be aligned for the channel's type
    std::memcpy(&channel, row + static_cast<size_t>(i) * sizeof(Channel), sizeof channel);
    out[i] = texel(static_cast<float>(channel), format, i % 4 == 0);
  }
}

}  // namespace

std::unique_ptr<float[]> deepStaging(const PF_LayerDef& world) {
  const int32_t rows = std::clamp(world.height, 0, kDeepStripRows);
  return std::make_unique<float[]>(static_cast<size_t>(std::max(world.width, 0)) *
                                   static_cast<size_t>(rows) * 4);
}

void uploadDeepRows(const PF_LayerDef& world, const uint8_t* base, const WorldFormat& format,
                    float* staging, int32_t atX, int32_t atY) {
  const bool shorts = format.code == PF_PixelFormat_ARGB64;
  for (int32_t top = 0; top < world.height; top += kDeepStripRows) {
    const int32_t rows = std::min(kDeepStripRows, world.height - top);
    for (int32_t y = 0; y < rows; ++y) {
      const uint8_t* row =
          base + static_cast<size_t>(top + y) * static_cast<size_t>(world.rowbytes);
      float* out = staging + static_cast<size_t>(y) * static_cast<size_t>(world.width) * 4;
      if (shorts) {
        convertRow<uint16_t>(row, world.width, format, out);
      } else {
        convertRow<float>(row, world.width, format, out);
      }
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, atX, atY + top, world.width, rows, GL_RGBA, GL_FLOAT,
                    staging);
  }
}

}  // namespace Kestrix::Bevel
