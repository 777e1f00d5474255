// A sequence stopped by a signal: SIGINT and SIGTERM end it once the frame in progress is written,
// saying where it stopped and which frames are kept (exit status 130); any other signal that ends
// quellon still leaves no ".part" file. And on a terminal the progress bar ends its line before
// anything else is written.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "cli_process.h"
#include "png_io.h"
#include "test_images.h"

namespace {

using namespace std::chrono_literals;

class SignalTest : public ostra::test::CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    ostra::cli::writePng(path("in.png"), ostra::test::disc(64, 24));
  }

  // Waits until `name` exists, or gives up after a minute (the render has failed to start).
  bool appears(const std::string& name) {
    for (int tries = 0; tries < 1200; ++tries) {
      if (std::filesystem::exists(path(name))) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  int partFiles() {
    int count = 0;
    for (const std::string& name : files()) count += name.find(".part") != std::string::npos;
    return count;
  }
};

TEST_F(SignalTest, SigintAndSigtermStopASequenceAfterItsFrameAndKeepTheFramesWritten) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
    for (const std::string& name : files()) {
      if (name != "in.png") std::filesystem::remove(path(name));
    }
    // Far more frames than are rendered before the signal arrives.
    const int pid =
        start({"render", "in.png", "-o", "out_#####.png", "--frames", "0..50000", "--quiet"});
    ASSERT_TRUE(appears("out_00002.png"));
    kill(pid, signal);
    const Ended ended = wait();
    EXPECT_EQ(ended.signal, 0);
    EXPECT_EQ(ended.run.status, 130);
    EXPECT_EQ(ended.run.out, "") << "no \"wrote\" line: the sequence is not whole";
    std::smatch said;
    ASSERT_TRUE(std::regex_match(ended.run.err, said,
                                 std::regex("quellon render: stopped at frame ([0-9]+); frames 0 "
                                            "to ([0-9]+) are written and kept\n")))
        << ended.run.err;
    const int next = std::stoi(said[1]);
    const int last = std::stoi(said[2]);
    EXPECT_EQ(last, next - 1);
    EXPECT_GE(last, 2);
    EXPECT_EQ(partFiles(), 0);
    // Exactly the frames it names, each whole.
    EXPECT_EQ(static_cast<int>(files().size()), last + 2) << "in.png and frames 0 to " << last;
    char name[32];
    std::snprintf(name, sizeof(name), "out_%05d.png", last);
    EXPECT_EQ(ostra::cli::readPng(path(name)).width, 64);
  }
}

TEST_F(SignalTest, AnyOtherSignalThatEndsQuellonLeavesNoPartFile) {
  for (const int signal : {SIGHUP, SIGQUIT, SIGUSR1}) {
    SCOPED_TRACE(signal);
    const int pid =
        start({"render", "in.png", "-o", "f_#####.png", "--frames", "0..50000", "--quiet"});
    ASSERT_TRUE(appears("f_00001.png"));
    kill(pid, signal);
    const Ended ended = wait();
    EXPECT_EQ(ended.signal, signal) << "ended by the signal, as its default does";
    EXPECT_EQ(partFiles(), 0);
  }
}

TEST_F(SignalTest, OnATerminalTheBarEndsItsLineBeforeTheWroteLine) {
  start({"render", "in.png", "-o", "t_#.png", "--frames", "0..3", "--quiet"}, true);
  const Ended ended = wait();
  ASSERT_EQ(ended.run.status, 0) << ended.run.err;
  const std::string& screen = ended.run.err;
  EXPECT_NE(screen.find("\r["), std::string::npos) << "a terminal gets the bar: " << screen;
  const auto wrote = screen.find("wrote 4 frames to t_#.png");
  ASSERT_NE(wrote, std::string::npos) << screen;
  EXPECT_GT(wrote, 0u);
  EXPECT_EQ(screen[wrote - 1], '\n') << "the bar's line ended before: " << screen;
}

}  // namespace
