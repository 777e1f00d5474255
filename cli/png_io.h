// PNG files in and out, as straight-alpha RGBA with 8 or 16 bits per channel.
#pragma once

#include <string>
#include <vector>

#include "image.h"

namespace ostra::cli {

// Reads any PNG: RGB, grey and palette images get an opaque alpha, 16-bit channels are reduced
// to 8 bits, and each such change is described in `notices`. Throws std::runtime_error.
RgbaImage readPng(const std::string& path, std::vector<std::string>* notices = nullptr);

// Reads any PNG keeping 16 bits a channel: 8-bit channels are widened (255 becomes 65535), and
// RGB, grey and palette images get an opaque alpha, each described in `notices`.
Rgba16Image readPng16(const std::string& path, std::vector<std::string>* notices = nullptr);

// Writes to a temporary file beside `path` and renames it into place, so that a failure never
// leaves a partial or stale file at `path`. Throws std::runtime_error.
void writePng(const std::string& path, const RgbaImage& image);
// The same with 16 bits a channel.
void writePng(const std::string& path, const Rgba16Image& image);

}  // namespace ostra::cli
