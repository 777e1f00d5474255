// A progress bar on standard error that redraws its own line. It draws only on a terminal (a log
// file gets no carriage returns), and its line ends when it goes, so that whatever is written
// next, a failure included, starts on a line of its own.
#pragma once

#include <iosfwd>

namespace ostra::cli {

class ProgressBar {
 public:
  ProgressBar(std::ostream& err, int total, bool enabled);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // `done` of the total finished.
  void show(int done);
  // Ends the bar's line, if one is open, so that what is written next starts a line of its own;
  // the next show() draws the bar again.
  void endLine();

 private:
  std::ostream& err_;
  int total_;
  bool enabled_;
  bool lineOpen_ = false;
};

}  // namespace ostra::cli
