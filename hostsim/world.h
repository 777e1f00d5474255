// A layer world owned by the host: what the host hands an effect as its input and output
// layers, 8 bits a channel (ARGB) unless made at 16 bits (PF_Pixel16, channels 0 to 32768) or
// in float (PF_PixelFloat). Rows may be padded, as real hosts pad them; the padding holds a
// sentinel so a test can prove that nobody wrote past a row's width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "AE_Effect.h"
#include "AE_EffectPixelFormat.h"

namespace ostra::hostsim {

// The pixel format of a world this host made, as PF_GetPixelFormat answers it. A record the
// host's worlds did not fill in (its format slot 0) is an 8-bit one.
PF_PixelFormat worldFormat(const PF_LayerDef& world);
// 4, 8 or 16; 0 for a format this host does not make.
A_long bytesPerPixelOf(PF_PixelFormat format);

class World {
 public:
  // What every byte past a row's width holds until someone writes there.
  static constexpr std::uint8_t kPaddingSentinel = 0xAB;

  // An empty 0 × 0 world.
  World() : World(0, 0) {}
  // 8 bits a channel; rows are width × 4 bytes apart.
  World(A_long width, A_long height);
  // 8 bits a channel; rows are `rowbytes` apart, any value of at least width × 4, a multiple of
  // 4 or not. Throws std::invalid_argument for a negative size or a row shorter than its pixels.
  World(A_long width, A_long height, A_long rowbytes);
  // A world of `format` (ARGB32, ARGB64 or ARGB128), rows `rowbytes` apart (0: packed). Deep
  // rows must keep their channels aligned: rowbytes a multiple of a channel's size. The deep
  // ones carry PF_WorldFlag_DEEP. Throws std::invalid_argument.
  static World withFormat(PF_PixelFormat format, A_long width, A_long height, A_long rowbytes = 0);

  // 8-bit only: from tightly packed ARGB bytes, width × height × 4 of them (else
  // std::invalid_argument).
  static World fromPacked(std::span<const std::uint8_t> argb, A_long width, A_long height);
  static World fromPacked(std::span<const std::uint8_t> argb, A_long width, A_long height,
                          A_long rowbytes);
  // 8-bit only: the pixels as tightly packed ARGB bytes, the padding left out.
  std::vector<std::uint8_t> toPacked() const;

  // Copies own their bytes; a moved-from world is empty.
  World(const World& other);
  World& operator=(const World& other);
  World(World&& other) noexcept;
  World& operator=(World&& other) noexcept;
  ~World() = default;

  // data, rowbytes, width, height, extent_hint and the format describe this world; world_flags
  // is PF_WorldFlag_DEEP for a deep one, else 0. The record is the one to hand the effect: it
  // stays valid while the world lives.
  PF_LayerDef& def() { return def_; }
  const PF_LayerDef& def() const { return def_; }

  A_long width() const { return def_.width; }
  A_long height() const { return def_.height; }
  A_long rowbytes() const { return def_.rowbytes; }
  PF_PixelFormat format() const { return worldFormat(def_); }

  // One pixel of the world's own type (PF_Pixel, PF_Pixel16 or PF_PixelFloat). Throws
  // std::out_of_range outside the world and std::logic_error for another depth's type.
  template <typename Pixel>
  Pixel& pixel(A_long x, A_long y) {
    return *reinterpret_cast<Pixel*>(pixelAddress(x, y, sizeof(Pixel)));
  }
  template <typename Pixel>
  const Pixel& pixel(A_long x, A_long y) const {
    return *reinterpret_cast<const Pixel*>(
        const_cast<World*>(this)->pixelAddress(x, y, sizeof(Pixel)));
  }
  // The 8-bit pixel.
  PF_Pixel& at(A_long x, A_long y) { return pixel<PF_Pixel>(x, y); }
  const PF_Pixel& at(A_long x, A_long y) const { return pixel<PF_Pixel>(x, y); }
  void fill(PF_Pixel pixel);

  // All rowbytes × height bytes, padding included.
  std::span<std::uint8_t> bytes() { return bytes_; }
  std::span<const std::uint8_t> bytes() const { return bytes_; }
  // Every padding byte still holds kPaddingSentinel.
  bool paddingIntact() const;

 private:
  World(PF_PixelFormat format, A_long width, A_long height, A_long rowbytes);
  std::uint8_t* pixelAddress(A_long x, A_long y, std::size_t pixelSize);
  A_long bytesPerPixel() const { return bytesPerPixelOf(format()); }
  void swap(World& other) noexcept;
  // Points def().data at the bytes; null for a world with none.
  void bind();

  std::vector<std::uint8_t> bytes_;
  PF_LayerDef def_{};
};

}  // namespace ostra::hostsim
