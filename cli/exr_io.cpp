#include "exr_io.h"

#include <OpenEXR/ImfChannelList.h>
#include <OpenEXR/ImfFrameBuffer.h>
#include <OpenEXR/ImfHeader.h>
#include <OpenEXR/ImfInputFile.h>
#include <OpenEXR/ImfOutputFile.h>

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <vector>

#include "exit_status.h"
#include "file_replacement.h"

namespace ostra::cli {
namespace {

// Far beyond any layer the effect renders, and small enough that width × height × 16 bytes
// cannot overflow: a file that claims more is refused before anything is allocated.
constexpr int64_t kLargestSide = 1 << 16;
constexpr int64_t kLargestArea = int64_t{1} << 28;

constexpr const char* kChannels[4] = {"R", "G", "B", "A"};
constexpr size_t kPixelBytes = 4 * sizeof(float);

// The data window's size, refused when it is empty or too large to allocate.
ImageSize windowSize(const Imath::Box2i& window) {
  const int64_t width = int64_t{window.max.x} - window.min.x + 1;
  const int64_t height = int64_t{window.max.y} - window.min.y + 1;
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide ||
      width * height > kLargestArea) {
    throw std::runtime_error("its data window is " + std::to_string(width) + " x " +
                             std::to_string(height) + " pixels");
  }
  return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

ImageSize readExrSize(const std::string& path) {
  try {
    return windowSize(Imf::InputFile(path.c_str()).header().dataWindow());
  } catch (const std::exception& failure) {
    throw Refusal("cannot read the header of " + path + ": " + failure.what());
  }
}

FloatImage readExr(const std::string& path) {
  try {
    Imf::InputFile file(path.c_str());
    const Imath::Box2i window = file.header().dataWindow();
    const ImageSize size = windowSize(window);
    const int64_t width = size.width;
    const int64_t height = size.height;
    const Imf::ChannelList& channels = file.header().channels();
    for (int c = 0; c < 3; ++c) {
      if (channels.findChannel(kChannels[c]) == nullptr) {
        throw std::runtime_error("it has no R, G and B channels");
      }
    }
    FloatImage image{static_cast<int>(width), static_cast<int>(height), {}};
    image.rgba.resize(static_cast<size_t>(width * height) * 4);
    Imf::FrameBuffer frame;
    for (int c = 0; c < 4; ++c) {
      frame.insert(
          kChannels[c],
          Imf::Slice::Make(Imf::FLOAT, image.rgba.data() + c, window, kPixelBytes,
                           kPixelBytes * static_cast<size_t>(width), 1, 1, c == 3 ? 1.0 : 0.0));
    }
    file.setFrameBuffer(frame);
    file.readPixels(window.min.y, window.max.y);
    // Straight colour, as every image of quellon holds it.
    for (size_t p = 0; p < image.rgba.size(); p += 4) {
      const float alpha = image.rgba[p + 3];
      for (int c = 0; c < 3; ++c) image.rgba[p + c] = alpha > 0 ? image.rgba[p + c] / alpha : 0;
    }
    return image;
  } catch (const std::exception& failure) {
    throw std::runtime_error("cannot read " + path + ": " + failure.what());
  }
}

void writeExr(const std::string& path, const FloatImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    throw std::runtime_error("cannot write " + path + ": the image is empty or malformed");
  }
  std::vector<float> premultiplied(image.rgba);
  for (size_t p = 0; p < premultiplied.size(); p += 4) {
    for (int c = 0; c < 3; ++c) premultiplied[p + c] *= premultiplied[p + 3];
  }
  FileReplacement replacement(path);
  try {
    Imf::Header header(image.width, image.height);
    header.compression() = Imf::ZIP_COMPRESSION;
    Imf::FrameBuffer frame;
    for (int c = 0; c < 4; ++c) {
      header.channels().insert(kChannels[c], Imf::Channel(Imf::FLOAT));
      frame.insert(kChannels[c],
                   Imf::Slice(Imf::FLOAT, reinterpret_cast<char*>(premultiplied.data() + c),
                              kPixelBytes, kPixelBytes * static_cast<size_t>(image.width)));
    }
    Imf::OutputFile file(replacement.temporary().string().c_str(), header);
    file.setFrameBuffer(frame);
    file.writePixels(image.height);
  } catch (const std::exception& failure) {
    throw std::runtime_error("cannot write " + path + ": " + failure.what());
  }
  replacement.commit();
}

}  // namespace ostra::cli
