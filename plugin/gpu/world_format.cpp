#include "plugin/gpu/world_format.h"

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

// 16-bit channels run 0 to 32768, not to the 65535 that OpenGL's normalised shorts mean: the
// conversion divides by 65535 / 32768, so that 1.0 reads back as 32768 exactly.
constexpr float kMultiplier16 = 65535.0f / PF_MAX_CHAN16;

// Render targets and their resolve hold premultiplied colour. In 8 bits a colour of alpha 32
// keeps 32 steps, and the final division by alpha turns each into 8 levels of straight colour
// (measured: 5 levels off at a feathered edge); half floats keep 11 bits at any alpha, enough
// for 8-bit output. 16-bit output needs more than 11, and float output all 24 of full floats.
constexpr WorldFormat kFormats[] = {
    {PF_PixelFormat_ARGB32, 4, GL_UNSIGNED_BYTE, 1.0f, PF_MAX_CHAN8, GL_RGBA16F, GL_RGBA8, false},
    {PF_PixelFormat_ARGB64, 8, GL_UNSIGNED_SHORT, kMultiplier16, PF_MAX_CHAN16, GL_RGBA32F,
     GL_RGBA16, false},
    {PF_PixelFormat_ARGB128, 16, GL_FLOAT, 1.0f, 1.0f, GL_RGBA32F, GL_RGBA32F, true},
};

}  // namespace

const WorldFormat* findWorldFormat(uint32_t code) {
  for (const WorldFormat& format : kFormats) {
    if (static_cast<uint32_t>(format.code) == code) return &format;
  }
  return nullptr;
}

const WorldFormat& eightBitWorld() { return kFormats[0]; }

PF_PixelFormat renderWorldFormat(const PF_LayerDef& world) {
  return PF_WORLD_IS_DEEP(&world) ? PF_PixelFormat_ARGB64 : PF_PixelFormat_ARGB32;
}

bool rowsHoldPixels(const PF_LayerDef* world, const WorldFormat& format) {
  return world->width >= 0 && world->height >= 0 &&
         static_cast<int64_t>(world->rowbytes) >=
             static_cast<int64_t>(world->width) * format.bytesPerPixel;
}

bool readableWorld(const PF_LayerDef* world, const WorldFormat& format) {
  return rowsHoldPixels(world, format) &&
         (format.code != PF_PixelFormat_ARGB32 || world->rowbytes % 4 == 0);
}

}  // namespace Kestrix::Bevel
