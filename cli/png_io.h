// PNG files in and out, as straight-alpha RGBA with 8 or 16 bits per channel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image.h"
#include "image_limits.h"

namespace ostra::cli {

struct PngSize {
  int width = 0;
  int height = 0;
};

// The size a PNG's header states, read without its pixels, so that an input is checked before
// it is read whole. Throws Refusal naming the file and why it cannot be read.
PngSize readPngSize(const std::string& path);

// Reads any PNG of at most the host's largest layer a side: RGB, grey and palette images get an
// opaque alpha, 16-bit channels are reduced to 8 bits, and each such change is described in
// `notices`. Throws std::runtime_error.
RgbaImage readPng(const std::string& path, std::vector<std::string>* notices = nullptr);
// The same keeping 16 bits a channel: 8-bit channels are widened (255 becomes 65535).
Rgba16Image readPng16(const std::string& path, std::vector<std::string>* notices = nullptr);

// Throws Refusal naming `path` and why when no file can be made there (a missing or read-only
// folder), so that no render is spent on it. Leaves nothing behind.
void checkPngWritable(const std::string& path);

// Writes to a temporary file beside `path` and renames it into place, so that a failure never
// leaves a partial or stale file at `path`. Throws std::runtime_error naming `path` and why.
void writePng(const std::string& path, const RgbaImage& image);
// The same with 16 bits a channel.
void writePng(const std::string& path, const Rgba16Image& image);

}  // namespace ostra::cli
