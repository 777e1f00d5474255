// What quellon writes where: standard output holds only the command's own lines, the module's
// diagnostics go to standard error (or nowhere with --quiet), a log file gets no progress bar,
// warnings take one line each, and a failed frame says which frames are kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_process.h"
#include "png_io.h"
#include "test_images.h"

namespace {

using ostra::test::linesStartingWith;

class OutputStreamsTest : public ostra::test::CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    ostra::cli::writePng(path("in.png"), ostra::test::disc(64, 24));
  }
};

TEST_F(OutputStreamsTest, StandardOutputOfRenderIsExactlyTheWroteLine) {
  const ostra::test::QuellonRun run = quellon({"render", "in.png", "-o", "out.png"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "wrote out.png\n");
  // The module's report is not lost: it is on standard error.
  EXPECT_NE(run.err.find("OpenGL Renderer:"), std::string::npos) << run.err;

  const ostra::test::QuellonRun quiet = quellon({"render", "in.png", "-o", "out.png", "--quiet"});
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.out, "wrote out.png\n");
  EXPECT_EQ(quiet.err, "") << "--quiet drops the module's diagnostics";
}

TEST_F(OutputStreamsTest, EveryCommandThatSetsTheModuleUpKeepsItsReportOffStandardOutput) {
  // Only a Render makes an OpenGL context, and writes its report: the header needs no GPU.
  const struct {
    std::vector<std::string> args;
    std::string out;
    bool reports;
  } cases[] = {
      {{"header", "-o", "header.png"}, "wrote header.png (200x50)\n", false},
      {{"render", "in.png", "-o", "f_##.png", "--frames", "0..1"},
       "wrote 2 frames to f_##.png\n",
       true},
  };
  for (const auto& c : cases) {
    const ostra::test::QuellonRun run = quellon(c.args);
    EXPECT_EQ(run.status, 0) << c.args[0] << ": " << run.err;
    EXPECT_EQ(run.out, c.out) << c.args[0];
    EXPECT_EQ(run.err.find("OpenGL Version:") != std::string::npos, c.reports) << c.args[0];
  }
}

TEST_F(OutputStreamsTest, ALogFileGetsNoProgressBar) {
  const ostra::test::QuellonRun run =
      quellon({"render", "in.png", "-o", "f_####.png", "--frames", "0..3", "--quiet"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find('\r'), std::string::npos);
  EXPECT_EQ(run.err, "");
}

TEST_F(OutputStreamsTest, AFailedFrameSaysWhichFailedAndKeepsTheFramesWritten) {
  ostra::cli::writePng(path("in_0000.png"), ostra::test::disc(64, 20));
  // Frame 1's header reads, so the check before rendering passes; its pixels do not.
  ostra::cli::writePng(path("whole.png"), ostra::test::disc(64, 28));
  ostra::test::writeTruncatedCopy(path("whole.png"), path("in_0001.png"), 60);
  ostra::cli::writePng(path("in_0002.png"), ostra::test::disc(64, 12));

  const ostra::test::QuellonRun run =
      quellon({"render", "in_####.png", "-o", "out_####.png", "--frames", "0..2", "--quiet"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  const std::vector<std::string> failure = linesStartingWith(run.err, "quellon render: frame 1 ");
  ASSERT_EQ(failure.size(), 1u) << run.err;
  EXPECT_NE(failure[0].find("in_0001.png"), std::string::npos) << failure[0];
  EXPECT_NE(failure[0].find("frame 0 is written and kept"), std::string::npos) << failure[0];
  EXPECT_TRUE(std::filesystem::exists(path("out_0000.png")));
  EXPECT_EQ(ostra::cli::readPng(path("out_0000.png")).width, 64);
  EXPECT_FALSE(std::filesystem::exists(path("out_0001.png")));
  EXPECT_FALSE(std::filesystem::exists(path("out_0001.png.part")));
  EXPECT_FALSE(std::filesystem::exists(path("out_0002.png")));
}

TEST_F(OutputStreamsTest, EachIgnoredCombinationIsOneWarningLine) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    const char* words;  // empty: no warning at all
  } cases[] = {
      {"map layer without Custom Layer",
       {"-o", "out.png", "--map-layer", "in.png"},
       "--map-layer is ignored"},
      {"Custom Layer without a map layer",
       {"-o", "out.png", "--set", "Map Type=Custom Layer"},
       "no --map-layer is given"},
      {"--set on an animated parameter",
       {"-o", "out.png", "--set", "Bevel End=20", "--key", "Bevel End=0:10,1:50"},
       "Bevel End is animated by --key"},
      {"--time with --frames",
       {"-o", "f_#.png", "--frames", "0..1", "--time", "2"},
       "--time is ignored with --frames"},
      {"--fps without --frames", {"-o", "out.png", "--fps", "24"}, "--fps is ignored"},
      {"a map layer that is used",
       {"-o", "out.png", "--set", "Map Type=Custom Layer", "--map-layer", "in.png"},
       ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"render", "in.png", "--quiet"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ostra::test::QuellonRun run = quellon(args);
    EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
    const std::vector<std::string> warnings =
        linesStartingWith(run.err, "quellon render: warning: ");
    if (std::string(c.words).empty()) {
      EXPECT_TRUE(warnings.empty()) << c.what << ": " << run.err;
      continue;
    }
    ASSERT_EQ(warnings.size(), 1u) << c.what << ": " << run.err;
    EXPECT_NE(warnings[0].find(c.words), std::string::npos) << c.what << ": " << warnings[0];
  }
}

}  // namespace
