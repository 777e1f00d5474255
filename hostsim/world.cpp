/*
 * A World keeps its pixels in a byte vector alongside a PF_LayerDef that describes them, and bind
 * re-points the record's data at that vector after each construction, copy, move and swap.
 * Construction checks the size and rowbytes, fills each row's padding with the sentinel and its
 * pixels with zero, and stores the format in reserved_long1, where worldFormat reads it back.
 * Every pixel access passes through pixelAddress's depth and bounds checks, and paddingIntact
 * later scans what lies past each row's width.
 */
#include "hostsim/world.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace ostra::hostsim {
namespace {

// The host keeps a world's format in a slot of its record that effects leave alone.
PF_PixelFormat storedFormat(const PF_LayerDef& world) { return world.reserved_long1; }

// Computed in 64 bits so the product does not wrap: 40000 x 40000 x 4 is 6,400,000,000 bytes,
// beyond a 32-bit count.
std::size_t packedSize(A_long width, A_long height) {
  return static_cast<std::size_t>(static_cast<std::int64_t>(width) * height * 4);
}

// A width too large for its row to fit in an A_long is refused, not wrapped.
A_long packedRowbytes(A_long width, A_long bytesPerPixel) {
  const std::int64_t rowbytes = static_cast<std::int64_t>(width) * bytesPerPixel;
  if (rowbytes > std::numeric_limits<A_long>::max()) {
    throw std::invalid_argument("a row of " + std::to_string(width) + " pixels is too long");
  }
  return static_cast<A_long>(rowbytes);
}

}  // namespace

PF_PixelFormat worldFormat(const PF_LayerDef& world) {
  return storedFormat(world) == 0 ? PF_PixelFormat{PF_PixelFormat_ARGB32} : storedFormat(world);
}

A_long bytesPerPixelOf(PF_PixelFormat format) {
  switch (format) {
    case PF_PixelFormat_ARGB32:
      return 4;
    case PF_PixelFormat_ARGB64:
      return 8;
    case PF_PixelFormat_ARGB128:
      return 16;
    default:
      return 0;
  }
}

World::World(A_long width, A_long height) : World(width, height, packedRowbytes(width, 4)) {}

World::World(A_long width, A_long height, A_long rowbytes)
    : World(PF_PixelFormat_ARGB32, width, height, rowbytes) {}

World World::withFormat(PF_PixelFormat format, A_long width, A_long height, A_long rowbytes) {
  const A_long pixelBytes = bytesPerPixelOf(format);
  if (pixelBytes == 0) throw std::invalid_argument("no world of format " + std::to_string(format));
  // Zero means packed, width times the pixel's bytes; a negative width skips this and is refused
  // by the constructor instead.
  if (width >= 0 && rowbytes == 0) rowbytes = packedRowbytes(width, pixelBytes);
  // A pixel's bytes divided by 4 is its channel size (1, 2 or 4): ARGB64 with rowbytes 101 fails
  // since 101 % 2 is 1, ARGB128 with 100 passes, and 8-bit always passes.
  if (rowbytes % (pixelBytes / 4) != 0) {
    throw std::invalid_argument("rowbytes " + std::to_string(rowbytes) +
                                " would misalign the channels of its rows");
  }
  return World(format, width, height, rowbytes);
}

World::World(PF_PixelFormat format, A_long width, A_long height, A_long rowbytes) {
  const A_long pixelBytes = bytesPerPixelOf(format);
  if (width < 0 || height < 0) {
    throw std::invalid_argument("world size " + std::to_string(width) + " x " +
                                std::to_string(height) + " is negative");
  }
  if (rowbytes < static_cast<std::int64_t>(width) * pixelBytes) {
    throw std::invalid_argument("rowbytes " + std::to_string(rowbytes) + " is shorter than " +
                                std::to_string(width) + " pixels");
  }
  // Padding gets the sentinel, pixels start transparent black.
  bytes_.assign(static_cast<std::size_t>(static_cast<std::int64_t>(rowbytes) * height),
                kPaddingSentinel);
  // Only each row's first width x pixel bytes are zeroed: width 3 with rowbytes 16 at 8 bits gives
  // zeros in bytes 0 to 11 and the sentinel in 12 to 15.
  const std::size_t rowWidth = static_cast<std::size_t>(width) * pixelBytes;
  for (A_long y = 0; y < height; ++y) {
    std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(y) * rowbytes, rowWidth, 0);
  }
  def_.rowbytes = rowbytes;
  def_.width = width;
  def_.height = height;
  def_.extent_hint = {0, 0, width, height};
  def_.pix_aspect_ratio = {1, 1};
  def_.world_flags = format == PF_PixelFormat_ARGB32 ? 0 : PF_WorldFlags{PF_WorldFlag_DEEP};
  def_.reserved_long1 = format;
  bind();
}

World World::fromPacked(std::span<const std::uint8_t> argb, A_long width, A_long height) {
  return fromPacked(argb, width, height, packedRowbytes(width, 4));
}

World World::fromPacked(std::span<const std::uint8_t> argb, A_long width, A_long height,
                        A_long rowbytes) {
  // The world is built first, so a bad size or rowbytes is refused before the byte count is
  // checked.
  World world(width, height, rowbytes);
  // The span must hold exactly the packed pixels with no padding: a 2 x 2 world needs 16 bytes
  // whatever its rowbytes.
  if (argb.size() != packedSize(width, height)) {
    throw std::invalid_argument(std::to_string(argb.size()) + " bytes do not make " +
                                std::to_string(width) + " x " + std::to_string(height) +
                                " ARGB pixels");
  }
  const std::size_t rowWidth = static_cast<std::size_t>(width) * 4;
  for (A_long y = 0; y < height; ++y) {
    std::memcpy(world.bytes_.data() + static_cast<std::size_t>(y) * rowbytes,
                argb.data() + static_cast<std::size_t>(y) * rowWidth, rowWidth);
  }
  return world;
}

std::vector<std::uint8_t> World::toPacked() const {
  if (format() != PF_PixelFormat_ARGB32) throw std::logic_error("toPacked is for 8-bit worlds");
  std::vector<std::uint8_t> argb(packedSize(width(), height()));
  const std::size_t rowWidth = static_cast<std::size_t>(width()) * 4;
  for (A_long y = 0; y < height(); ++y) {
    std::memcpy(argb.data() + static_cast<std::size_t>(y) * rowWidth,
                bytes_.data() + static_cast<std::size_t>(y) * rowbytes(), rowWidth);
  }
  return argb;
}

// The copied def_ still points at other's bytes, so bind must re-point it at this copy's own
// vector.
World::World(const World& other) : bytes_(other.bytes_), def_(other.def_) { bind(); }

World& World::operator=(const World& other) {
  if (this != &other) {
    bytes_ = other.bytes_;
    def_ = other.def_;
    bind();
  }
  return *this;
}

// Starts as the empty 0 x 0 world and swaps, so other ends up empty with a null data pointer.
World::World(World&& other) noexcept : World() { swap(other); }

World& World::operator=(World&& other) noexcept {
  // Moving into a temporary and swapping leaves other empty and frees this world's old bytes when
  // taken goes out of scope; a self-move ends with the world unchanged.
  World taken(std::move(other));
  swap(taken);
  return *this;
}

std::uint8_t* World::pixelAddress(A_long x, A_long y, std::size_t pixelSize) {
  // The pixel type's size must equal the world's bytes per pixel, so asking for a PF_Pixel on a
  // 16-bit world throws.
  if (pixelSize != static_cast<std::size_t>(bytesPerPixel())) {
    throw std::logic_error("a pixel of " + std::to_string(pixelSize) +
                           " bytes asked of a world of " + std::to_string(bytesPerPixel()) +
                           "-byte pixels");
  }
  if (x < 0 || y < 0 || x >= width() || y >= height()) {
    throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") is outside the " + std::to_string(width()) + " x " +
                            std::to_string(height()) + " world");
  }
  // Rows keep their channels aligned (withFormat), and PF_Pixel needs no alignment at all.
  return bytes_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rowbytes()) +
         static_cast<std::size_t>(x) * pixelSize;
}

void World::fill(PF_Pixel pixel) {
  for (A_long y = 0; y < height(); ++y) {
    // Goes through at, which asks for a PF_Pixel, so on a non-empty deep world the first pixel
    // throws std::logic_error.
    for (A_long x = 0; x < width(); ++x) at(x, y) = pixel;
  }
}

bool World::paddingIntact() const {
  const std::size_t rowWidth = static_cast<std::size_t>(width()) * bytesPerPixel();
  for (A_long y = 0; y < height(); ++y) {
    const auto row = bytes_.begin() + static_cast<std::ptrdiff_t>(y) * rowbytes();
    // Checks the bytes from rowWidth up to rowbytes in each row; a packed world has none and
    // always passes.
    if (!std::all_of(row + static_cast<std::ptrdiff_t>(rowWidth), row + rowbytes(),
                     [](std::uint8_t byte) { return byte == kPaddingSentinel; })) {
      return false;
    }
  }
  return true;
}

void World::swap(World& other) noexcept {
  bytes_.swap(other.bytes_);
  std::swap(def_, other.def_);
  bind();
  other.bind();
}

void World::bind() {
  // An empty vector gives null rather than whatever data() returns, as for a 0 x 0 world or one of
  // height 0.
  def_.data = bytes_.empty() ? nullptr : reinterpret_cast<PF_Pixel*>(bytes_.data());
}

}  // namespace ostra::hostsim
