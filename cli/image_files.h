// Image files in and out, whatever their format. The Linux build reads PNG, TIFF, JPEG, OpenEXR,
// DPX and TGA files through OpenImageIO and writes PNG, TIFF and OpenEXR; the Windows build has
// no OpenImageIO and reads and writes PNG only, through libpng. Images are held as quellon holds
// them (image.h): straight-alpha RGBA, grey files widened to RGB, a file without alpha opaque.
//
// Every fault of a file read is a Refusal (exit status 2) that names the file and says which
// fault it is: missing, unreadable, not an image of a format the build reads, or truncated.
#pragma once

#include <string>
#include <vector>

#include "image.h"

namespace ostra::cli {

struct ImageFileInfo {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  bool floating = false;  // float channels (OpenEXR, a float TIFF): read at any depth as floats
  int bits = 8;           // bits a channel in the file
  std::string format;     // the format's name, e.g. "PNG"
};

// The file's header alone: its size and channels, so that an input is checked before it is read
// whole. Throws Refusal.
ImageFileInfo readImageInfo(const std::string& path);

// The file's pixels at 8 or 16 bits a channel, or in float (a file's floats as they are, integer
// levels over their full intensity). Each conversion that loses something (deeper channels
// reduced) is described in `notices`. A side over the host's largest layer is refused. Throws
// Refusal.
RgbaImage readImage8(const std::string& path, ImageFileInfo* info = nullptr,
                     std::vector<std::string>* notices = nullptr);
Rgba16Image readImage16(const std::string& path, ImageFileInfo* info = nullptr,
                        std::vector<std::string>* notices = nullptr);
FloatImage readImageFloat(const std::string& path, ImageFileInfo* info = nullptr,
                          std::vector<std::string>* notices = nullptr);

// The formats a file's name asks for, by its extension (any case).
enum class ImageFormat { Unknown, Png, Tiff, Exr };
ImageFormat formatOfName(const std::string& path);
// Whether this build writes the format, and at which depths: PNG and TIFF at 8 and 16 bits,
// OpenEXR (float) from any depth.
bool writesFormat(ImageFormat format);

// Each writes to a temporary file beside `path` and renames it into place, so that a failure
// never leaves a partial or stale file at `path`; the format follows the name's extension.
// Throws std::runtime_error naming `path` and why (Refusal for a format the build does not
// write, or a depth the format does not hold).
void writeImage(const std::string& path, const RgbaImage& image);
void writeImage(const std::string& path, const Rgba16Image& image);
// OpenEXR only: RGBA in 32-bit float channels, premultiplied as OpenEXR means it.
void writeImage(const std::string& path, const FloatImage& image);

// Throws Refusal naming `path` and why when no file can be made there (a missing or read-only
// folder), so that no render is spent on it. Leaves nothing behind.
void checkWritable(const std::string& path);

// For --help: "PNG, TIFF, JPEG, OpenEXR, DPX and TGA" and what is written.
const char* formatsRead();
const char* formatsWritten();

}  // namespace ostra::cli
