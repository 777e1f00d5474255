// Small images for quellon's inputs: a disc on transparency, and files no reader should take
// whole.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "png_io.h"

namespace ostra::test {

// An opaque disc of `radius` pixels, centred, in `rgb`, on a transparent square of `size`.
cli::RgbaImage disc(int size, double radius, std::array<std::uint8_t, 3> rgb = {200, 120, 40});

// `image`'s colour as an 8-bit RGB PNG, without alpha, written here with zlib alone.
void writeRgbPng(const std::string& path, const cli::RgbaImage& image);

// A PNG whose header claims `width` × `height` while its data is a few bytes.
void writePngClaiming(const std::string& path, std::uint32_t width, std::uint32_t height);

// The first `bytes` bytes of `source` as `path`: a header that reads, data that does not.
void writeTruncatedCopy(const std::string& source, const std::string& path, std::size_t bytes);

}  // namespace ostra::test
