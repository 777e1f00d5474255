/*
 * Converts images between 8-bit, 16-bit and float channels and copies them into and out of the
 * host's worlds. converted maps each channel through a function, and level clamps and rounds to a
 * depth. withChannels picks a world's pixel type and full intensity from its format, so toWorld
 * and floatFromWorld share one loop for all three depths.
 */
#include "image_depth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace ostra::cli {
namespace {

template <typename To, typename From, typename Convert>
Image<To> converted(const Image<From>& image, Convert convert) {
  Image<To> out{image.width, image.height, {}};
  out.rgba.reserve(image.rgba.size());
  for (const From channel : image.rgba) out.rgba.push_back(convert(channel));
  return out;
}

// A level of 0 to `top`, from a channel of 0 to 1.
template <typename Channel>
Channel level(float value, double top) {
  // NaN becomes 0 and the rest is clamped before rounding: 0.5 at a top of 255 gives 128, since
  // 127.5 rounds half away from zero.
  const double clamped = std::isnan(value) ? 0.0 : std::clamp<double>(value, 0.0, 1.0);
  return static_cast<Channel>(std::lround(clamped * top));
}

// The world's channel type and full intensity, by format.
template <typename Visit>
void withChannels(PF_PixelFormat format, Visit visit) {
  switch (format) {
    case PF_PixelFormat_ARGB32:
      return visit(PF_Pixel8{}, double{PF_MAX_CHAN8});
    case PF_PixelFormat_ARGB64:
      return visit(PF_Pixel16{}, double{PF_MAX_CHAN16});
    case PF_PixelFormat_ARGB128:
      return visit(PF_PixelFloat{}, 1.0);
    default:
      // Any format other than these three throws, so toWorld and floatFromWorld refuse other
      // worlds.
      throw std::invalid_argument("no world of pixel format " + std::to_string(format));
  }
}

}  // namespace

FloatImage toFloat(const RgbaImage& image) {
  return converted<float>(image, [](uint8_t v) { return v / 255.0f; });
}

FloatImage toFloat(const Rgba16Image& image) {
  return converted<float>(image, [](uint16_t v) { return v / 65535.0f; });
}

RgbaImage to8Bit(const FloatImage& image) {
  return converted<uint8_t>(image, [](float v) { return level<uint8_t>(v, 255); });
}

Rgba16Image to16Bit(const FloatImage& image) {
  // The 16-bit image uses 65535 as its full intensity, unlike a 16-bit world, whose levels come
  // from PF_MAX_CHAN16 in toWorld.
  return converted<uint16_t>(image, [](float v) { return level<uint16_t>(v, 65535); });
}

hostsim::World toWorld(const FloatImage& image, PF_PixelFormat format) {
  hostsim::World world = hostsim::World::withFormat(format, image.width, image.height);
  withChannels(format, [&](auto pixel, double top) {
    using Channel = decltype(pixel.alpha);
    const auto channel = [top](float v) {
      // Float worlds take channels unclamped, so values above 1 survive; integer worlds get them
      // clamped and rounded.
      if constexpr (std::is_floating_point_v<Channel>) {
        (void)top;
        return v;
      } else {
        return level<Channel>(v, top);
      }
    };
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const float* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        world.pixel<decltype(pixel)>(x, y) = {channel(p[3]), channel(p[0]), channel(p[1]),
                                              channel(p[2])};
      }
    }
  });
  return world;
}

FloatImage floatFromWorld(const hostsim::World& world) {
  FloatImage image{world.width(), world.height(), {}};
  image.rgba.reserve(static_cast<std::size_t>(image.width) * image.height * 4);
  withChannels(world.format(), [&](auto pixel, double top) {
    // Dividing by the full intensity brings each depth to 0 to 1; a float world's top is 1, so its
    // channels pass through as they are.
    const auto scale = static_cast<float>(1.0 / top);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const auto& p = world.pixel<decltype(pixel)>(x, y);
        image.rgba.insert(image.rgba.end(),
                          {p.red * scale, p.green * scale, p.blue * scale, p.alpha * scale});
      }
    }
  });
  return image;
}

}  // namespace ostra::cli
