#include "png_io.h"

#include <png.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "exit_status.h"
#include "file_replacement.h"

namespace ostra::cli {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors through longjmp by default; turn them into exceptions at the call site
// instead by recording the message and jumping back to a point that throws.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
  auto* text = static_cast<std::string*>(png_get_error_ptr(png));
  if (text != nullptr) *text = message;
  png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

// Where a file is written before it is renamed into place.
std::string temporaryPath(const std::string& path) { return path + ".part"; }

// Why the last call that set errno failed, in words.
std::string reason(int error) { return std::generic_category().message(error); }

// The file, its signature checked; throws Refusal.
File openPng(const std::string& path) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) throw Refusal("cannot open " + path + ": " + reason(errno));
  png_byte signature[8] = {};
  if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    throw Refusal(path + " is not a PNG file");
  }
  return file;
}

bool readHeader(png_structp png, png_infop info, std::FILE* file, PngSize* size) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  size->width = static_cast<int>(png_get_image_width(png, info));
  size->height = static_cast<int>(png_get_image_height(png, info));
  return true;
}

// A header that claims more than the host's largest layer is refused before any row is
// allocated; the reason goes where the error handler writes its message.
bool fitsLargestWorld(png_structp png, png_infop info) {
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width <= kLargestWorldSide && height <= kLargestWorldSide) return true;
  *static_cast<std::string*>(png_get_error_ptr(png)) =
      std::to_string(width) + " x " + std::to_string(height) +
      " pixels is larger than the host's largest layer, " + std::to_string(kLargestWorldSide) +
      " pixels a side";
  return false;
}

// The libpng calls, each behind its own jump point: after a jump nothing but the result is used.
// Channels are read at the image's depth: 16-bit files reduced for 8-bit images, 8-bit ones
// widened for 16-bit images, 16-bit ones in the machine's byte order.
template <typename Channel>
bool decode(png_structp png, png_infop info, std::FILE* file, const std::string& path,
            Image<Channel>* image, std::vector<std::string>* notices) {
  constexpr bool wide = sizeof(Channel) == 2;
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  if (!fitsLargestWorld(png, info)) return false;

  const png_byte colorType = png_get_color_type(png, info);
  const png_byte depth = png_get_bit_depth(png, info);
  const bool hasAlpha =
      (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (depth == 16 && !wide) {
    png_set_strip_16(png);
    if (notices) notices->push_back(path + ": 16-bit channels reduced to 8 bits");
  }
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) png_set_tRNS_to_alpha(png);
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  if (wide && depth < 16) png_set_expand_16(png);
  if (wide && std::endian::native == std::endian::little) png_set_swap(png);
  if (!hasAlpha) {
    png_set_filler(png, wide ? 0xFFFF : 0xFF, PNG_FILLER_AFTER);
    if (notices) notices->push_back(path + ": no alpha channel, read as opaque");
  }
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);

  image->width = static_cast<int>(png_get_image_width(png, info));
  image->height = static_cast<int>(png_get_image_height(png, info));
  const std::size_t stride = static_cast<std::size_t>(image->width) * 4;
  if (png_get_rowbytes(png, info) != stride * sizeof(Channel)) {
    png_error(png, "unexpected row layout");
  }
  image->rgba.resize(stride * static_cast<std::size_t>(image->height));
  // Row by row: no object of this frame may need destroying when libpng jumps back.
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < image->height; ++y) {
      png_read_row(
          png,
          reinterpret_cast<png_bytep>(image->rgba.data() + static_cast<std::size_t>(y) * stride),
          nullptr);
    }
  }
  png_read_end(png, nullptr);
  return true;
}

template <typename Channel>
bool encode(png_structp png, png_infop info, std::FILE* file, const Image<Channel>& image,
            png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), static_cast<int>(8 * sizeof(Channel)),
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  if (sizeof(Channel) == 2 && std::endian::native == std::endian::little) png_set_swap(png);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

template <typename Channel>
Image<Channel> read(const std::string& path, std::vector<std::string>* notices) {
  File file = openPng(path);
  std::string message;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    throw std::runtime_error("out of memory reading " + path);
  }
  Image<Channel> image;
  const bool ok = decode(png, info, file.get(), path, &image, notices);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) throw std::runtime_error("cannot read " + path + ": " + message);
  return image;
}

template <typename Channel>
void write(const std::string& path, const Image<Channel>& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    throw std::runtime_error("cannot write " + path + ": the image is empty or malformed");
  }
  FileReplacement replacement(path);
  {
    File file(std::fopen(replacement.temporary().string().c_str(), "wb"));
    if (!file) throw std::runtime_error("cannot write " + path + ": " + reason(errno));
    std::string message;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    for (std::size_t y = 0; y < rows.size(); ++y) {
      rows[y] = reinterpret_cast<png_bytep>(const_cast<Channel*>(image.rgba.data() + y * stride));
    }
    const bool failed = info == nullptr || !encode(png, info, file.get(), image, rows.data());
    png_destroy_write_struct(&png, &info);
    if (failed || std::fflush(file.get()) != 0 || std::ferror(file.get())) {
      throw std::runtime_error("cannot write " + path + (message.empty() ? "" : ": " + message));
    }
  }
  replacement.commit();
}

}  // namespace

PngSize readPngSize(const std::string& path) {
  File file = openPng(path);
  std::string message;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  PngSize size;
  const bool ok = info != nullptr && readHeader(png, info, file.get(), &size);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) throw Refusal("cannot read the header of " + path + ": " + message);
  return size;
}

RgbaImage readPng(const std::string& path, std::vector<std::string>* notices) {
  return read<uint8_t>(path, notices);
}

Rgba16Image readPng16(const std::string& path, std::vector<std::string>* notices) {
  return read<uint16_t>(path, notices);
}

void checkPngWritable(const std::string& path) {
  const std::string temporary = temporaryPath(path);
  File file(std::fopen(temporary.c_str(), "wb"));
  if (!file) throw Refusal("cannot write " + path + ": " + reason(errno));
  file.reset();
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
}

void writePng(const std::string& path, const RgbaImage& image) { write(path, image); }

void writePng(const std::string& path, const Rgba16Image& image) { write(path, image); }

}  // namespace ostra::cli
