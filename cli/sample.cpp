/*
 * Writes generated sample artwork of the given size to a PNG after checking that the output is
 * writable; any exception becomes reportFailure's exit status.
 */
#include <exception>
#include <ostream>

#include "commands.h"
#include "exit_status.h"
#include "image_files.h"
#include "png_io.h"
#include "sample_art.h"

namespace ostra::cli {

int runSample(const std::string& output, int width, int height, std::ostream& out,
              std::ostream& err) {
  try {
    checkWritable(output);
    writePng(output, sampleArtwork(width, height));
    out << "wrote " << output << '\n';
    return 0;
  } catch (...) {
    return reportFailure("sample", err);
  }
}

}  // namespace ostra::cli
