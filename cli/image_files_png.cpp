// The Windows build's image files: PNG only, through libpng (the build has no OpenImageIO).
#include <png.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "exit_status.h"
#include "file_replacement.h"
#include "image_depth.h"
#include "image_file_checks.h"
#include "image_files.h"

namespace ostra::cli {
namespace {

struct FileCloser {
  // The deleter lets File close its stream on every way out of a scope, throws included.
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors through longjmp by default; turn them into exceptions at the call site
// instead by recording the message and jumping back to a point that throws.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
  // The error pointer is the std::string handed to png_create_*_struct. The message is stored
  // there, and the jump lands in the setjmp of whichever of readHeader, decode or encode is
  // running; that function then returns false.
  auto* text = static_cast<std::string*>(png_get_error_ptr(png));
  if (text != nullptr) *text = message;
  png_longjmp(png, 1);
}
// Warnings are dropped; only errors stop a read or write.
void onWarning(png_structp, png_const_charp) {}

// The file, its signature checked; throws Refusal.
File openPng(const std::string& path) {
  checkReadable(path);
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) throw Refusal("cannot open " + path + ": " + std::strerror(errno));
  png_byte signature[8] = {};
  // A file shorter than eight bytes fails here as well as a wrong signature.
  if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    const std::string format = announcedFormat(path);
    // A file whose first bytes announce PNG or no known format is refused as unreadable, with no
    // library word. Any other format is named, e.g. "in.jpg is a JPEG file: this build reads PNG
    // files only".
    if (format.empty() || format == "PNG") refuseUnreadable(path, "");
    throw Refusal(path + " is a " + format + " file: this build reads " + formatsRead() +
                  " files only");
  }
  return file;
}

bool readHeader(png_structp png, png_infop info, std::FILE* file, ImageFileInfo* header) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  // openPng has already consumed the eight signature bytes, so libpng must not expect them again.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  header->width = static_cast<int>(png_get_image_width(png, info));
  header->height = static_cast<int>(png_get_image_height(png, info));
  header->bits = png_get_bit_depth(png, info);
  // A tRNS chunk counts as alpha, because it becomes an alpha channel when the pixels are read.
  header->hasAlpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 ||
                     png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  header->format = "PNG";
  return true;
}

// A header that claims more than the host's largest layer is refused before any row is
// allocated.
bool fitsLargestWorld(png_structp png, png_infop info, const std::string& path,
                      std::string* refused) {
  // The refusal travels out as text so that read() can destroy the libpng structures before
  // throwing it; an exception leaving decode would skip that.
  try {
    checkLargestSide(path, png_get_image_width(png, info), png_get_image_height(png, info));
    return true;
  } catch (const Refusal& refusal) {
    *refused = refusal.what();
    return false;
  }
}

// The libpng calls, each behind its own jump point: after a jump nothing but the result is used.
// Channels are read at the image's depth: 16-bit files reduced for 8-bit images, 8-bit ones
// widened for 16-bit images, 16-bit ones in the machine's byte order.
template <typename Channel>
bool decode(png_structp png, png_infop info, std::FILE* file, const std::string& path,
            Image<Channel>* image, ImageFileInfo* header, std::vector<std::string>* notices,
            std::string* refused) {
  constexpr bool wide = sizeof(Channel) == 2;
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  // Checked straight after the header, before any transform or allocation.
  if (!fitsLargestWorld(png, info, path, refused)) return false;

  const png_byte colorType = png_get_color_type(png, info);
  const png_byte depth = png_get_bit_depth(png, info);
  const bool hasAlpha =
      (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  header->bits = depth;
  header->hasAlpha = hasAlpha;
  header->format = "PNG";
  // The transforms leave every PNG as four channels at Channel's width. Example: an 8-bit grey
  // file read at 16 bits is widened to RGB, expanded to 16 bits, byte-swapped on little-endian
  // hosts, and given 0xFFFF alpha.
  if (depth == 16 && !wide) {
    png_set_strip_16(png);
    if (notices) notices->push_back(path + ": 16-bit channels reduced to 8 bits");
  }
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  // Transparency is expanded to alpha, which is why hasAlpha counts tRNS and no filler is added
  // then.
  if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) png_set_tRNS_to_alpha(png);
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  if (wide && depth < 16) png_set_expand_16(png);
  // PNG stores 16-bit samples big-endian; they are swapped to match the host.
  if (wide && std::endian::native == std::endian::little) png_set_swap(png);
  if (!hasAlpha) png_set_filler(png, wide ? 0xFFFF : 0xFF, PNG_FILLER_AFTER);
  // Interlaced files take several passes; each pass reads every row again and fills in that pass's
  // pixels.
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);

  image->width = static_cast<int>(png_get_image_width(png, info));
  image->height = static_cast<int>(png_get_image_height(png, info));
  header->width = image->width;
  header->height = image->height;
  const std::size_t stride = static_cast<std::size_t>(image->width) * 4;
  // The transforms are checked by their result: a row must be width × 4 channels × sizeof(Channel)
  // bytes. A mismatch jumps back like any libpng error.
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
  // Reads on to IEND; checkPngChunks(path, true) has already made sure the file reaches its end.
  png_read_end(png, nullptr);
  return true;
}

template <typename Channel>
bool encode(png_structp png, png_infop info, std::FILE* file, const Image<Channel>& image,
            png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  // Always written as non-interlaced RGBA at 8 or 16 bits, by Channel's size.
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), static_cast<int>(8 * sizeof(Channel)),
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows hold host byte order, and PNG wants 16-bit samples big-endian.
  if (sizeof(Channel) == 2 && std::endian::native == std::endian::little) png_set_swap(png);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

template <typename Channel>
Image<Channel> read(const std::string& path, ImageFileInfo* info,
                    std::vector<std::string>* notices) {
  File file = openPng(path);
  // The signature is checked first, so a file of another format is named as such before its chunks
  // are walked.
  checkPngChunks(path, true);
  std::string message;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, onError, onWarning);
  png_infop pngInfo = png ? png_create_info_struct(png) : nullptr;
  if (pngInfo == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    // A runtime_error, not a Refusal: this failure is not the file's fault.
    throw std::runtime_error("out of memory reading " + path);
  }
  Image<Channel> image;
  ImageFileInfo header;
  std::string refused;
  const bool ok = decode(png, pngInfo, file.get(), path, &image, &header, notices, &refused);
  // The libpng structures are destroyed before any throw. A size refusal is checked first because
  // decode returns false for it as well as for an unreadable file.
  png_destroy_read_struct(&png, &pngInfo, nullptr);
  if (!refused.empty()) throw Refusal(refused);
  if (!ok) refuseUnreadable(path, message);
  if (info != nullptr) *info = header;
  return image;
}

template <typename Channel>
void write(const std::string& path, const Image<Channel>& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    throw std::runtime_error("cannot write " + path + ": the image is empty or malformed");
  }
  if (formatOfName(path) != ImageFormat::Png) {
    throw Refusal("cannot write " + path + ": this build writes " + formatsWritten());
  }
  FileReplacement replacement(path);
  {
    File file(std::fopen(replacement.temporary().string().c_str(), "wb"));
    if (!file) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    std::string message;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Row pointers into the image's own buffer; const_cast is needed because libpng's row type is
    // not const.
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    for (std::size_t y = 0; y < rows.size(); ++y) {
      rows[y] = reinterpret_cast<png_bytep>(const_cast<Channel*>(image.rgba.data() + y * stride));
    }
    const bool failed = info == nullptr || !encode(png, info, file.get(), image, rows.data());
    png_destroy_write_struct(&png, &info);
    // fflush and ferror catch output failures that libpng did not report; the message is then
    // empty.
    if (failed || std::fflush(file.get()) != 0 || std::ferror(file.get())) {
      throw std::runtime_error("cannot write " + path + (message.empty() ? "" : ": " + message));
    }
  }
  replacement.commit();
}

}  // namespace

ImageFileInfo readImageInfo(const std::string& path) {
  File file = openPng(path);
  // Only the chunks before IDAT are needed for the header.
  checkPngChunks(path, false);
  std::string message;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  ImageFileInfo header;
  const bool ok = info != nullptr && readHeader(png, info, file.get(), &header);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) refuseUnreadable(path, message);
  return header;
}

RgbaImage readImage8(const std::string& path, ImageFileInfo* info,
                     std::vector<std::string>* notices) {
  return read<uint8_t>(path, info, notices);
}

Rgba16Image readImage16(const std::string& path, ImageFileInfo* info,
                        std::vector<std::string>* notices) {
  return read<uint16_t>(path, info, notices);
}

FloatImage readImageFloat(const std::string& path, ImageFileInfo* info,
                          std::vector<std::string>* notices) {
  // The file is read at 16 bits and converted, so an 8-bit file is widened before it becomes
  // float.
  return toFloat(read<uint16_t>(path, info, notices));
}

// PNG is the only format this build writes.
bool writesFormat(ImageFormat format) { return format == ImageFormat::Png; }

void writeImage(const std::string& path, const RgbaImage& image) { write(path, image); }
void writeImage(const std::string& path, const Rgba16Image& image) { write(path, image); }
void writeImage(const std::string& path, const FloatImage&) {
  // Float images are always refused in this build.
  throw Refusal("cannot write " + path +
                ": OpenEXR files need the Linux build; this build writes " + formatsWritten());
}

const char* formatsRead() { return "PNG"; }
const char* formatsWritten() { return "PNG (.png) at 8 and 16 bits"; }

}  // namespace ostra::cli
