// What both builds' image readers and writers check before and after a library sees a file, so
// that each fault is named the same way: missing, unreadable, a folder, not an image, truncated.
#pragma once

#include <string>

namespace ostra::cli {

// Throws Refusal when `path` cannot be opened for reading: "cannot open in.png: No such file or
// directory", "... Permission denied", "... it is a folder, not a file".
void checkReadable(const std::string& path);

// The format the file's first bytes announce ("PNG", "TIFF", "JPEG", "OpenEXR", "DPX"), or empty.
std::string announcedFormat(const std::string& path);

// A file the library could not read: a truncated or damaged one when its first bytes announce an
// image format, otherwise one that is not an image of the formats the build reads. `why` is the
// library's own word.
[[noreturn]] void refuseUnreadable(const std::string& path, const std::string& why);

// A PNG file's chunks, walked by their lengths without reading their data: refused as truncated
// when the file ends before its first IDAT chunk starts, or with `wholeFile` before its IEND
// chunk ends. A library that meets a cut file inside libpng leaves it by a jump that skips its
// own clean-up; told here, it never does. Other files pass.
void checkPngChunks(const std::string& path, bool wholeFile);

// Refuses a side over the host's largest layer before any pixel is allocated.
void checkLargestSide(const std::string& path, long long width, long long height);

}  // namespace ostra::cli
