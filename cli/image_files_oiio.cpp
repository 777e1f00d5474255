// The Linux build's image files, through OpenImageIO.
#include <OpenImageIO/imageio.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "exit_status.h"
#include "file_replacement.h"
#include "image_depth.h"
#include "image_file_checks.h"
#include "image_files.h"

namespace ostra::cli {
namespace {

using OIIO::ImageInput;
using OIIO::ImageOutput;
using OIIO::ImageSpec;
using OIIO::TypeDesc;

// Maps a channel type to the library's pixel type for read_image and write_image. uint8_t and
// uint16_t get their own widths; any other type falls through to FLOAT.
template <typename Channel>
TypeDesc typeOf() {
  if constexpr (std::is_same_v<Channel, uint8_t>) return TypeDesc::UINT8;
  if constexpr (std::is_same_v<Channel, uint16_t>) return TypeDesc::UINT16;
  return TypeDesc::FLOAT;
}

// The level that means full intensity: 1.0 for floats, 255 for uint8_t, 65535 for uint16_t. It
// scales a clamped 0..1 value to an integer level and serves as the opaque alpha when a file has
// none.
template <typename Channel>
constexpr float fullOf() {
  if constexpr (std::is_floating_point_v<Channel>) return 1.0f;
  return static_cast<float>(std::numeric_limits<Channel>::max());
}

// The library's error, taken so that none is left pending (it would be printed at exit).
std::string libraryError() { return OIIO::geterror(); }

// One process-wide pool of worker threads is all the library would add; quellon reads and writes
// one file at a time, on its own thread.
void configureOnce() {
  // A function-local static's initialiser runs once, so the thread attribute is set on the first
  // read or write and never again.
  static const bool configured = [] { return OIIO::attribute("threads", 1); }();
  (void)configured;
}

// Opened with its header read, alpha left as the file holds it where the format allows that; with
// `wholeFile`, a PNG's chunks are checked to its end first.
std::unique_ptr<ImageInput> openInput(const std::string& path, bool wholeFile) {
  // The checks run before the library opens the file, so a missing, unreadable or cut file is
  // refused in the wording image_file_checks gives every build.
  configureOnce();
  checkReadable(path);
  checkPngChunks(path, wholeFile);
  ImageSpec config;
  // Asks for alpha as the file holds it; read() checks the spec's own attribute afterwards to
  // learn whether the format kept colour unassociated.
  config.attribute("oiio:UnassociatedAlpha", 1);
  auto input = ImageInput::open(path, &config);
  if (!input) refuseUnreadable(path, libraryError());
  const ImageSpec& header = input->spec();
  // Only single flat images are handled: a depth above 1, no channels at all, or deep data is
  // refused after the input is closed.
  if (header.depth > 1 || header.nchannels < 1 || header.deep) {
    input->close();
    throw Refusal(path + " holds a volume or deep image, not a flat picture");
  }
  return input;
}

std::string lower(std::string text) {
  // tolower is given an unsigned char value, so bytes above 127 do not reach it as negative
  // numbers.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Where red, green, blue and alpha sit among the file's channels (-1: none); a grey file's one
// channel stands for all three colours.
struct ChannelRoles {
  // Indices into the file's interleaved channels for red, green and blue; -1 means none, and the
  // colour reads as 0.
  int colour[3] = {-1, -1, -1};
  int alpha = -1;
};

// Named channels win: "r", "g", "b" or "color.r" and so on, in any case. Only when all three are
// found are the names used; otherwise every colour role is reassigned by position, skipping alpha.
// Examples: RGBA with alpha 3 gives colours 0, 1, 2. Grey plus alpha at index 1 gives colour 0 for
// all three. An alpha-only file gets -1 for all three, which reads as black.
ChannelRoles rolesOf(const ImageSpec& header) {
  ChannelRoles roles;
  roles.alpha = header.alpha_channel;
  const char* names[3] = {"r", "g", "b"};
  for (int c = 0; c < header.nchannels; ++c) {
    const std::string name = c < static_cast<int>(header.channelnames.size())
                                 ? lower(header.channelnames[static_cast<std::size_t>(c)])
                                 : std::string();
    for (int k = 0; k < 3; ++k) {
      if (name == names[k] || name == std::string("color.") + names[k]) roles.colour[k] = c;
    }
  }
  if (roles.colour[0] >= 0 && roles.colour[1] >= 0 && roles.colour[2] >= 0) return roles;
  // Unnamed channels in order, skipping alpha; fewer than three colours make a grey image.
  std::vector<int> colours;
  for (int c = 0; c < header.nchannels; ++c) {
    if (c != roles.alpha) colours.push_back(c);
  }
  for (int k = 0; k < 3; ++k) {
    roles.colour[k] = colours.empty()      ? -1
                      : colours.size() < 3 ? colours[0]
                                           : colours[static_cast<std::size_t>(k)];
  }
  return roles;
}

ImageFileInfo infoOf(const ImageInput& input) {
  const ImageSpec& header = input.spec();
  ImageFileInfo info;
  info.width = header.width;
  info.height = header.height;
  info.hasAlpha = header.alpha_channel >= 0;
  info.floating = header.format.is_floating_point();
  // Storage width first, replaced by the declared sample depth when the file gives one. For
  // example, 12-bit samples held in a 16-bit format report 12.
  info.bits = static_cast<int>(header.format.size() * 8);
  const int declared = header.get_int_attribute("oiio:BitsPerSample", 0);
  if (declared > 0) info.bits = declared;
  // The library's lower-case name; callers turn it into the display name with formatName.
  info.format = input.format_name();
  return info;
}

// Library names without a display name pass through unchanged.
std::string formatName(const std::string& library) {
  if (library == "png") return "PNG";
  if (library == "tiff") return "TIFF";
  if (library == "jpeg") return "JPEG";
  if (library == "openexr") return "OpenEXR";
  if (library == "dpx") return "DPX";
  if (library == "targa") return "TGA";
  return library;
}

// The file's pixels as RGBA of `Channel`, straight alpha.
template <typename Channel>
Image<Channel> read(const std::string& path, ImageFileInfo* infoOut,
                    std::vector<std::string>* notices) {
  std::unique_ptr<ImageInput> input = openInput(path, true);
  const ImageSpec header = input->spec();
  ImageFileInfo info = infoOf(*input);
  info.format = formatName(info.format);
  // The size is refused before the pixel buffers below are allocated.
  checkLargestSide(path, header.width, header.height);
  const ChannelRoles roles = rolesOf(header);
  // Colour times alpha, as OpenEXR holds it, is divided out in float so that no level is lost.
  const bool premultiplied =
      roles.alpha >= 0 && header.get_int_attribute("oiio:UnassociatedAlpha", 0) == 0;
  // Integer output from premultiplied data is read as float first, so the division keeps its
  // levels. Example at 8 bits: colour 10 with alpha 20 gives 0.0392 / 0.0784 = 0.5, which becomes
  // lround(127.5) = 128.
  const bool throughFloat = premultiplied && !std::is_floating_point_v<Channel>;
  const std::size_t pixels = static_cast<std::size_t>(header.width) * header.height;
  const auto channels = static_cast<std::size_t>(header.nchannels);

  Image<Channel> image{header.width, header.height, {}};
  image.rgba.resize(pixels * 4);
  // Shared by both read paths. `full` is the opaque alpha in the raw data's scale. Float raw data
  // is divided by alpha when premultiplied, and zero alpha gives zero colour. Same-typed values
  // are copied as they are. Otherwise the value is clamped to 0..1, scaled and rounded; for
  // example, float 0.5 becomes 32768 at 16 bits.
  const auto place = [&](const auto* raw, float full) {
    using Raw = std::remove_cv_t<std::remove_pointer_t<decltype(raw)>>;
    for (std::size_t p = 0; p < pixels; ++p) {
      const Raw* in = raw + p * channels;
      Channel* out = &image.rgba[p * 4];
      const Raw alpha = roles.alpha >= 0 ? in[roles.alpha] : static_cast<Raw>(full);
      for (int k = 0; k < 3; ++k) {
        Raw value = roles.colour[k] >= 0 ? in[roles.colour[k]] : Raw{};
        if constexpr (std::is_floating_point_v<Raw>) {
          if (premultiplied) value = alpha > 0 ? value / alpha : Raw{};
        }
        if constexpr (std::is_same_v<Raw, Channel>) {
          out[k] = value;
        } else {
          const float level = std::clamp(static_cast<float>(value), 0.0f, 1.0f) * fullOf<Channel>();
          // Clamping a NaN returns NaN, so NaN is caught after scaling and stored as 0.
          out[k] = static_cast<Channel>(std::lround(std::isnan(level) ? 0.0f : level));
        }
      }
      if constexpr (std::is_same_v<Raw, Channel>) {
        out[3] = alpha;
      } else {
        const float level = std::clamp(static_cast<float>(alpha), 0.0f, 1.0f) * fullOf<Channel>();
        out[3] = static_cast<Channel>(std::lround(std::isnan(level) ? 0.0f : level));
      }
    }
  };
  if (throughFloat) {
    std::vector<float> raw(pixels * channels);
    // The library converts every channel of the first subimage to float while reading.
    if (!input->read_image(0, 0, 0, header.nchannels, TypeDesc::FLOAT, raw.data()))
      refuseUnreadable(path, input->geterror());
    place(raw.data(), 1.0f);
  } else {
    std::vector<Channel> raw(pixels * channels);
    if (!input->read_image(0, 0, 0, header.nchannels, typeOf<Channel>(), raw.data())) {
      refuseUnreadable(path, input->geterror());
    }
    place(raw.data(), fullOf<Channel>());
  }
  input->close();

  const int bits = std::is_floating_point_v<Channel> ? 32 : static_cast<int>(sizeof(Channel) * 8);
  // A notice is added when float data goes to integers, or integer data goes to fewer bits.
  // Example: a 16-bit TIFF read by readImage8 gives "in.tif: 16-bit channels reduced to 8 bits".
  // An 8-bit file read at 16 bits, or any integer file read as float, gives none.
  if (notices != nullptr && (info.floating ? bits < 32 : info.bits > bits)) {
    notices->push_back(path + ": " +
                       (info.floating ? "float" : std::to_string(info.bits) + "-bit") +
                       " channels reduced to " + std::to_string(bits) + " bits");
  }
  if (infoOut != nullptr) *infoOut = info;
  return image;
}

const char* libraryFormat(ImageFormat format) {
  switch (format) {
    case ImageFormat::Png:
      return "png";
    case ImageFormat::Tiff:
      return "tiff";
    case ImageFormat::Exr:
      return "openexr";
    case ImageFormat::Unknown:
      break;
  }
  // Unknown yields null, but write() refuses Unknown before this is called.
  return nullptr;
}

template <typename Channel>
void write(const std::string& path, const Image<Channel>& image) {
  configureOnce();
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    throw std::runtime_error("cannot write " + path + ": the image is empty or malformed");
  }
  const ImageFormat format = formatOfName(path);
  constexpr bool floats = std::is_floating_point_v<Channel>;
  // Integer images go only to PNG or TIFF, and float images only to OpenEXR. For example, an
  // RgbaImage named out.exr is refused.
  if (format == ImageFormat::Unknown || floats != (format == ImageFormat::Exr)) {
    throw Refusal("cannot write " + path + ": quellon writes " + formatsWritten() +
                  (floats ? ", and float channels to OpenEXR only" : ""));
  }
  ImageSpec header(image.width, image.height, 4, typeOf<Channel>());
  std::vector<Channel> premultiplied;
  const Channel* pixels = image.rgba.data();
  if constexpr (floats) {
    // OpenEXR means colour times alpha.
    premultiplied = image.rgba;
    for (std::size_t p = 0; p < premultiplied.size(); p += 4) {
      for (int c = 0; c < 3; ++c) premultiplied[p + c] *= premultiplied[p + 3];
    }
    pixels = premultiplied.data();
    header.attribute("compression", "zip");
  } else {
    header.attribute("oiio:UnassociatedAlpha", 1);
  }
  FileReplacement replacement(path);
  std::unique_ptr<ImageOutput> output = ImageOutput::create(libraryFormat(format));
  if (!output) throw std::runtime_error("cannot write " + path + ": " + libraryError());
  // The chain stops at the first failing step, so close runs only after a successful write, and
  // geterror reports the step that failed.
  const bool written = output->open(replacement.temporary().string(), header) &&
                       output->write_image(typeOf<Channel>(), pixels) && output->close();
  if (!written) throw std::runtime_error("cannot write " + path + ": " + output->geterror());
  // The output object is released before the temporary file is renamed into place.
  output.reset();
  replacement.commit();
}

}  // namespace

ImageFileInfo readImageInfo(const std::string& path) {
  // Without wholeFile, only the chunks before IDAT must be present, which is enough for the
  // header.
  std::unique_ptr<ImageInput> input = openInput(path, false);
  ImageFileInfo info = infoOf(*input);
  info.format = formatName(info.format);
  input->close();
  return info;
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
  return read<float>(path, info, notices);
}

// Every known format name is writable in this build.
bool writesFormat(ImageFormat format) { return format != ImageFormat::Unknown; }

void writeImage(const std::string& path, const RgbaImage& image) { write(path, image); }
void writeImage(const std::string& path, const Rgba16Image& image) { write(path, image); }
void writeImage(const std::string& path, const FloatImage& image) { write(path, image); }

const char* formatsRead() { return "PNG, TIFF, JPEG, OpenEXR, DPX and TGA"; }
const char* formatsWritten() {
  return "PNG (.png) and TIFF (.tif, .tiff) at 8 and 16 bits, and OpenEXR (.exr) in float";
}

}  // namespace ostra::cli
