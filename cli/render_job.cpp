/*
 * Gathers what a render takes for one frame: the file a pattern names at that frame, the layer
 * read at the job's depth with its shape from the chosen alpha source, and the optional Map Layer.
 * It also prints the warning and notice lines to standard error.
 */
#include "render_job.h"

#include <ostream>
#include <variant>

namespace ostra::cli {

std::string fileAt(const std::string& pattern, int frame) {
  // A name that is not a frame pattern comes back unchanged, so a still input serves every frame.
  return isFramePattern(pattern) ? framePath(pattern, frame) : pattern;
}

void warn(std::ostream& err, const std::string& line) {
  err << "quellon render: warning: " << line << '\n';
}

void printNotices(const std::vector<std::string>& notices, std::ostream& err) {
  for (const std::string& notice : notices) err << "quellon render: notice: " << notice << '\n';
}

RenderInput readLayer(const RenderJob& job, int frame, std::vector<std::string>* notices,
                      std::ostream* warnings) {
  const std::string path = fileAt(job.options.input, frame);
  ImageFileInfo info;
  RenderInput layer = readRenderInput(path, job.depth, &info, notices);
  // The replacement alpha is applied to whichever image type the variant holds, so the
  // missing-alpha warning never applies to this branch.
  if (job.alphaFrom != AlphaSource::Alpha) {
    std::visit([&](auto& image) { takeAlphaFrom(image, job.alphaFrom); }, layer);
  } else if (!info.hasAlpha && warnings != nullptr) {
    warn(*warnings, path +
                        " has no alpha channel, so the whole frame is one flat shape and only "
                        "its border is bevelled; to take the shape from the picture, use "
                        "--alpha-from luminance (or red, green, blue)");
  }
  return layer;
}

std::optional<RgbaImage> readMapLayer(const RenderJob& job, int frame,
                                      std::vector<std::string>* notices) {
  if (job.options.mapLayer.empty()) return std::nullopt;
  // The Map Layer is always read at 8 bits a channel, whatever the render's depth.
  return readImage8(fileAt(job.options.mapLayer, frame), nullptr, notices);
}

}  // namespace ostra::cli
