// OpenEXR files in and out, for renders in float: RGBA in 32-bit float channels. The files keep
// OpenEXR's premultiplied alpha; quellon's images hold straight alpha, so colour is multiplied
// by alpha on the way out and divided by it on the way in. Linux only: the Windows build has no
// OpenImageIO.
#pragma once

#include <string>

#include "image.h"

namespace ostra::cli {

// Reads the file's data window; a file without alpha reads as opaque. Throws Refusal.
FloatImage readExr(const std::string& path);

// Writes FLOAT R, G, B and A channels to a temporary file beside `path` and renames it into
// place, so that a failure never leaves a partial or stale file there. Throws
// std::runtime_error.
void writeExr(const std::string& path, const FloatImage& image);

}  // namespace ostra::cli
