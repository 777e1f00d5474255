// The progress bar draws only where it may redraw its line, and ends that line when it goes,
// so that a failure written after it starts on a line of its own.
#include "progress_bar.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace {

TEST(ProgressBarTest, DrawsOnATerminalOnlyAndEndsItsLineOnEveryWayOut) {
  std::ostringstream log;
  {
    ostra::cli::ProgressBar bar(log, 3, false);
    bar.show(1);
  }
  EXPECT_EQ(log.str(), "") << "no terminal, no bar";

  std::ostringstream terminal;
  try {
    ostra::cli::ProgressBar bar(terminal, 3, true);
    bar.show(1);
    throw std::runtime_error("frame 1 failed");
  } catch (const std::runtime_error&) {
    terminal << "quellon render: frame 1 failed\n";
  }
  const std::string text = terminal.str();
  EXPECT_EQ(text.front(), '\r');
  EXPECT_NE(text.find("1/3\nquellon render: frame 1 failed\n"), std::string::npos) << text;
}

TEST(ProgressBarTest, EndLineEndsAnOpenLineOnceAndTheNextShowDrawsAgain) {
  std::ostringstream terminal;
  ostra::cli::ProgressBar bar(terminal, 2, true);
  bar.endLine();
  EXPECT_EQ(terminal.str(), "") << "no line open, nothing to end";
  bar.show(1);
  bar.endLine();
  bar.endLine();
  terminal << "quellon render: warning: something\n";
  bar.show(2);
  const std::string text = terminal.str();
  EXPECT_NE(text.find("1/2\nquellon render: warning: something\n\r["), std::string::npos) << text;
  EXPECT_EQ(text.find("\n\n"), std::string::npos) << text;
}

}  // namespace
