// Numbered image files: a run of #s in a file name stands for the frame number, so that
// out_####.png is out_0007.png at frame 7.
#pragma once

#include <string>

namespace ostra::cli {

struct FrameRange {
  int first = 0;
  int last = 0;
  int count() const { return last - first + 1; }
};

// The largest frame number a host's time can hold at any frame rate quellon takes.
constexpr int kLastFrame = 999999;

// "A..B" with 0 <= A <= B <= kLastFrame; throws Refusal.
FrameRange parseFrames(const std::string& text);

// Whether the file name holds a run of #s.
bool isFramePattern(const std::string& path);

// The pattern's first run of #s replaced by the frame number, zero-padded to the run's length.
std::string framePath(const std::string& pattern, int frame);

}  // namespace ostra::cli
