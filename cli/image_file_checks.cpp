/*
 * Checks image files before any work, so that problems surface as a Refusal with a readable
 * reason. It checks whether a path can be opened or written, which format its first bytes
 * announce, whether a PNG's chunks fit inside the file, and whether a size fits the host's largest
 * layer. refuseUnreadable uses the announced format to tell a damaged file of a known kind from a
 * file of no known kind.
 */
#include "image_file_checks.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "exit_status.h"
#include "file_replacement.h"
#include "image_files.h"
#include "image_limits.h"

namespace ostra::cli {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// length is how many leading entries of bytes are compared, so a JPEG matches on three and its
// fourth entry is ignored.
struct Signature {
  const char* format;
  std::array<unsigned char, 4> bytes;
  std::size_t length;
};

// A TGA file announces nothing at its start, so it is never told apart from a stranger file.
constexpr Signature kSignatures[] = {
    {"PNG", {0x89, 'P', 'N', 'G'}, 4},        {"TIFF", {'I', 'I', 42, 0}, 4},
    {"TIFF", {'M', 'M', 0, 42}, 4},           {"JPEG", {0xFF, 0xD8, 0xFF, 0}, 3},
    {"OpenEXR", {0x76, 0x2F, 0x31, 0x01}, 4}, {"DPX", {'S', 'D', 'P', 'X'}, 4},
    {"DPX", {'X', 'P', 'D', 'S'}, 4},
};

}  // namespace

void checkReadable(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    throw Refusal("cannot open " + path + ": it is a folder, not a file");
  }
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) throw Refusal("cannot open " + path + ": " + std::strerror(errno));
}

std::string announcedFormat(const std::string& path) {
  File file(std::fopen(path.c_str(), "rb"));
  std::array<unsigned char, 4> start{};
  // A file that cannot be opened, or has fewer than 4 bytes, announces nothing, and the result is
  // empty.
  if (!file || std::fread(start.data(), 1, start.size(), file.get()) != start.size()) return {};
  for (const Signature& signature : kSignatures) {
    if (std::memcmp(start.data(), signature.bytes.data(), signature.length) == 0) {
      return signature.format;
    }
  }
  return {};
}

// This always throws, either for a damaged file of a known format or for an unread format, listing
// the formats quellon does read.
void refuseUnreadable(const std::string& path, const std::string& why) {
  const std::string format = announcedFormat(path);
  // The library's first line says it; the rest repeats it from deeper down.
  const std::string first = why.substr(0, why.find('\n'));
  const std::string said = first.empty() ? std::string() : " (" + first + ")";
  if (!format.empty()) {
    throw Refusal("cannot read " + path + ": it is a truncated or damaged " + format + " file" +
                  said);
  }
  throw Refusal(path + " is not an image file quellon reads (it reads " + formatsRead() + ")" +
                said);
}

void checkPngChunks(const std::string& path, bool wholeFile) {
  if (announcedFormat(path) != "PNG") return;
  std::error_code failed;
  const auto size = static_cast<long long>(std::filesystem::file_size(path, failed));
  File file(std::fopen(path.c_str(), "rb"));
  if (failed || !file) return;  // the library says why
  // The walk starts past the 8-byte PNG signature; each chunk is a 4-byte big-endian length, a
  // 4-byte type, its data and a 4-byte CRC.
  long long at = 8;
  while (true) {
    unsigned char head[8];
    if (at + 8 > size || std::fseek(file.get(), static_cast<long>(at), SEEK_SET) != 0 ||
        std::fread(head, 1, 8, file.get()) != 8) {
      refuseUnreadable(path, "it ends before its image data");
    }
    const long long length =
        (static_cast<long long>(head[0]) << 24) | (head[1] << 16) | (head[2] << 8) | head[3];
    const std::string type(reinterpret_cast<const char*>(head + 4), 4);
    // Unless the whole file is asked for, reaching the first IDAT header is enough.
    if (type == "IDAT" && !wholeFile) return;
    // An IHDR at 8 with length 13 ends at 8 + 8 + 13 + 4 = 33, where the next header is read.
    const long long end = at + 8 + length + 4;  // the length, the type, the data, the CRC
    if (end > size) refuseUnreadable(path, "it ends inside its " + type + " chunk");
    if (type == "IEND") return;
    at = end;
  }
}

void checkLargestSide(const std::string& path, long long width, long long height) {
  // Zero or negative sides are refused, as well as sides beyond kLargestWorldSide.
  if (width > 0 && height > 0 && width <= kLargestWorldSide && height <= kLargestWorldSide) return;
  throw Refusal("cannot read " + path + ": " + std::to_string(width) + " x " +
                std::to_string(height) + " pixels is larger than the host's largest layer, " +
                std::to_string(kLargestWorldSide) + " pixels a side");
}

}  // namespace ostra::cli

namespace ostra::cli {

ImageFormat formatOfName(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  // The extension is lowercased, so ".PNG" or ".Tif" match as well.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".png") return ImageFormat::Png;
  if (extension == ".tif" || extension == ".tiff") return ImageFormat::Tiff;
  if (extension == ".exr") return ImageFormat::Exr;
  return ImageFormat::Unknown;
}

void checkWritable(const std::string& path) {
  FileReplacement probe(path);
  // file is declared after probe, so it closes first; then probe's destructor removes the
  // temporary, leaving the target untouched.
  File file(std::fopen(probe.temporary().string().c_str(), "wb"));
  if (!file) throw Refusal("cannot write " + path + ": " + std::strerror(errno));
}

}  // namespace ostra::cli
