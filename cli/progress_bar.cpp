/*
 * Draws a 30-column bar on `err`, starting each redraw with a carriage return so that it
 * overwrites its own line. When disabled, show() draws nothing. The destructor ends any open line.
 */
#include "progress_bar.h"

#include <ostream>
#include <string>

namespace ostra::cli {

ProgressBar::ProgressBar(std::ostream& err, int total, bool enabled)
    : err_(err), total_(total), enabled_(enabled) {}

ProgressBar::~ProgressBar() { endLine(); }

void ProgressBar::endLine() {
  if (lineOpen_) err_ << '\n' << std::flush;
  lineOpen_ = false;
}

void ProgressBar::show(int done) {
  if (!enabled_) return;
  constexpr int kWidth = 30;
  // The fill is rounded down: with 5 of 20 done, 5 * 30 / 20 gives 7 '#' marks. A total of 0 draws
  // a full bar rather than dividing by zero.
  const int filled = total_ == 0 ? kWidth : done * kWidth / total_;
  err_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
       << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] " << done << "/"
       << total_ << std::flush;
  lineOpen_ = true;
}

}  // namespace ostra::cli
