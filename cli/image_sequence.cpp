/*
 * Turns the --frames text "A..B" into a checked range and expands output patterns whose file name
 * holds a run of '#'. The run is replaced by the frame number, zero-padded to the run's length. A
 * pattern is recognised only by a '#' in its file name, so '#' in a folder name is neither
 * detected nor replaced.
 */
#include "image_sequence.h"

#include <charconv>
#include <filesystem>
#include <string_view>

#include "exit_status.h"

namespace ostra::cli {

FrameRange parseFrames(const std::string& text) {
  const auto dots = text.find("..");
  FrameRange range;
  // from_chars must consume the whole part, so trailing text such as "7x" or an empty side is
  // rejected rather than read as a prefix.
  const auto number = [&](std::string_view part, int* value) {
    const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), *value);
    return ec == std::errc() && ptr == part.data() + part.size();
  };
  // Example: "3..7" gives first 3, last 7. "7..3", "-1..2", "3..", "3-7" and a last frame past
  // kLastFrame are all refused with the same message.
  if (dots == std::string::npos || !number(std::string_view(text).substr(0, dots), &range.first) ||
      !number(std::string_view(text).substr(dots + 2), &range.last) || range.first < 0 ||
      range.last < range.first || range.last > kLastFrame) {
    throw Refusal("--frames wants A..B, frame numbers with 0 <= A <= B <= " +
                  std::to_string(kLastFrame) + ", not \"" + text + "\"");
  }
  return range;
}

bool isFramePattern(const std::string& path) {
  return std::filesystem::path(path).filename().string().find('#') != std::string::npos;
}

std::string framePath(const std::string& pattern, int frame) {
  // The search starts at the file name, so a '#' in a folder part of the path is never replaced.
  const auto nameStart = pattern.size() - std::filesystem::path(pattern).filename().string().size();
  const auto start = pattern.find('#', nameStart);
  if (start == std::string::npos) return pattern;
  const auto end = pattern.find_first_not_of('#', start);
  // Example: "out/f####.png" with frame 42 gives width 4 and "out/f0042.png". Frame 12345 gives
  // "out/f12345.png": a longer number is kept whole, never cut to the width. Only the first run of
  // '#' is replaced.
  const std::size_t width = (end == std::string::npos ? pattern.size() : end) - start;
  std::string number = std::to_string(frame);
  if (number.size() < width) number.insert(0, width - number.size(), '0');
  return pattern.substr(0, start) + number + (end == std::string::npos ? "" : pattern.substr(end));
}

}  // namespace ostra::cli
