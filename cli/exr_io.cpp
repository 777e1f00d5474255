/*
 * Reads and writes EXR by passing straight to the float read and the write of image_files.h.
 */
#include "exr_io.h"

#include "image_files.h"

namespace ostra::cli {

FloatImage readExr(const std::string& path) { return readImageFloat(path); }

void writeExr(const std::string& path, const FloatImage& image) { writeImage(path, image); }

}  // namespace ostra::cli
