// PNG files in and out, as straight-alpha RGBA with 8 or 16 bits per channel: the helpers the
// commands and tests that know they hold PNG files use, over image_files.h.
#pragma once

#include <string>
#include <vector>

#include "image.h"
#include "image_files.h"

namespace ostra::cli {

// Reads any image the build reads, at 8 bits a channel (deeper channels reduced, each such change
// described in `notices`); RGB and grey images get an opaque alpha. Throws Refusal.
RgbaImage readPng(const std::string& path, std::vector<std::string>* notices = nullptr);
// The same keeping 16 bits a channel: 8-bit channels are widened (255 becomes 65535).
Rgba16Image readPng16(const std::string& path, std::vector<std::string>* notices = nullptr);

// Writes to a temporary file beside `path` and renames it into place, so that a failure never
// leaves a partial or stale file at `path`. Throws std::runtime_error naming `path` and why.
void writePng(const std::string& path, const RgbaImage& image);
// The same with 16 bits a channel.
void writePng(const std::string& path, const Rgba16Image& image);

}  // namespace ostra::cli
