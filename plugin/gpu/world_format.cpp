#include "plugin/gpu/world_format.h"

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

// 16-bit channels run 0 to 32768, not to the 65535 that OpenGL's normalised shorts mean: the
// conversion divides by 65535 / 32768, so that 1.0 reads back as 32768 exactly.
constexpr float kMultiplier16 = 65535.0f / PF_MAX_CHAN16;

constexpr WorldFormat kFormats[] = {
    {PF_PixelFormat_ARGB32, 4, GL_UNSIGNED_BYTE, 1.0f, PF_MAX_CHAN8, GL_RGBA8, false},
    {PF_PixelFormat_ARGB64, 8, GL_UNSIGNED_SHORT, kMultiplier16, PF_MAX_CHAN16, GL_RGBA16, false},
    {PF_PixelFormat_ARGB128, 16, GL_FLOAT, 1.0f, 1.0f, GL_RGBA32F, true},
};

}  // namespace

const WorldFormat* findWorldFormat(uint32_t code) {
  for (const WorldFormat& format : kFormats) {
    if (static_cast<uint32_t>(format.code) == code) return &format;
  }
  return nullptr;
}

PF_PixelFormat renderWorldFormat(const PF_LayerDef& world) {
  return PF_WORLD_IS_DEEP(&world) ? PF_PixelFormat_ARGB64 : PF_PixelFormat_ARGB32;
}

}  // namespace Kestrix::Bevel
