/*
 * Passes the PNG-named reads and writes on to the general image file helpers. The reads give null
 * as those helpers' second argument and pass the notices list through.
 */
#include "png_io.h"

namespace ostra::cli {

RgbaImage readPng(const std::string& path, std::vector<std::string>* notices) {
  return readImage8(path, nullptr, notices);
}

Rgba16Image readPng16(const std::string& path, std::vector<std::string>* notices) {
  return readImage16(path, nullptr, notices);
}

void writePng(const std::string& path, const RgbaImage& image) { writeImage(path, image); }

void writePng(const std::string& path, const Rgba16Image& image) { writeImage(path, image); }

}  // namespace ostra::cli
