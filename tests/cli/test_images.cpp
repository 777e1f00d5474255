/*
 * Builds PNG files byte by byte with zlib, plus disc, which makes an RGBA image in memory.
 * putBigEndian and putChunk frame each chunk as a big-endian length, the four type bytes, the data
 * and a CRC. writeRgbPng and writePngClaiming both write the signature, then IHDR, one IDAT and
 * IEND, in the order a PNG needs them. writeTruncatedCopy instead cuts an existing file down to a
 * byte count.
 */
#include "test_images.h"

#include <zlib.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace ostra::test {
namespace {

void putBigEndian(std::vector<unsigned char>& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back((value >> shift) & 0xFF);
}

void putChunk(std::vector<unsigned char>& file, const char* type,
              const std::vector<unsigned char>& data) {
  // The CRC covers the type and the data but not the length, so both go into one buffer before it
  // is computed.
  std::vector<unsigned char> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  putBigEndian(file, static_cast<std::uint32_t>(data.size()));
  file.insert(file.end(), body.begin(), body.end());
  putBigEndian(file,
               static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

}  // namespace

cli::RgbaImage disc(int size, double radius, std::array<std::uint8_t, 3> rgb) {
  cli::RgbaImage image{size, size, {}};
  // The centre lies between pixel centres for even sizes: for size 64 it is 31.5, so the disc is
  // symmetric.
  const double centre = (size - 1) / 2.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The edge counts as inside. Every pixel keeps the colour, so transparent pixels still carry
      // rgb.
      const bool inside = std::hypot(x - centre, y - centre) <= radius;
      image.rgba.insert(image.rgba.end(),
                        {rgb[0], rgb[1], rgb[2], static_cast<std::uint8_t>(inside ? 255 : 0)});
    }
  }
  return image;
}

void writeRgbPng(const std::string& path, const cli::RgbaImage& image) {
  std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  putBigEndian(header, static_cast<std::uint32_t>(image.width));
  putBigEndian(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
  putChunk(file, "IHDR", header);
  std::vector<unsigned char> rows;
  for (int y = 0; y < image.height; ++y) {
    // Each row starts with filter byte 0, so a row of 2 pixels takes 7 bytes.
    rows.push_back(0);  // no filter
    for (int x = 0; x < image.width; ++x) {
      // p is the pixel's offset in four-byte RGBA; only its first three bytes are copied, which
      // drops alpha.
      const std::size_t p = (static_cast<std::size_t>(y) * image.width + x) * 4;
      rows.insert(rows.end(), image.rgba.begin() + static_cast<std::ptrdiff_t>(p),
                  image.rgba.begin() + static_cast<std::ptrdiff_t>(p) + 3);
    }
  }
  // compressBound gives the largest size compress can produce; the buffer is then cut to the size
  // it reports.
  std::vector<unsigned char> data(compressBound(static_cast<uLong>(rows.size())));
  uLongf size = static_cast<uLongf>(data.size());
  compress(data.data(), &size, rows.data(), static_cast<uLong>(rows.size()));
  data.resize(size);
  putChunk(file, "IDAT", data);
  putChunk(file, "IEND", {});
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

void writePngClaiming(const std::string& path, std::uint32_t width, std::uint32_t height) {
  std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  putBigEndian(header, width);
  putBigEndian(header, height);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
  putChunk(file, "IHDR", header);
  // Room for the compressed form of the single eight-byte zero row below.
  std::vector<unsigned char> data(64);
  uLongf size = static_cast<uLongf>(data.size());
  const unsigned char row[8] = {};
  compress(data.data(), &size, row, sizeof(row));
  data.resize(size);
  putChunk(file, "IDAT", data);
  putChunk(file, "IEND", {});
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

void writeTruncatedCopy(const std::string& source, const std::string& path, std::size_t bytes) {
  std::ifstream in(source, std::ios::binary);
  std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // When bytes exceeds the file's size, the whole file is copied.
  data.resize(std::min(bytes, data.size()));
  std::ofstream(path, std::ios::binary)
      .write(data.data(), static_cast<std::streamsize>(data.size()));
}

}  // namespace ostra::test
