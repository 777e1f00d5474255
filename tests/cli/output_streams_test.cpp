// What quellon writes where: standard output holds only the command's own lines, the module's
// diagnostics go to standard error (or nowhere with --quiet), a log file gets no progress bar,
// warnings take one line each, and a failed frame says which frames are kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "png_io.h"
#include "test_images.h"

namespace {

using ostra::test::linesStartingWith;

class OutputStreamsTest : public ostra::test::CliTest {
 protected:
  // Inputs shared by every test: an RGBA disc, the same disc as RGB without alpha, and a JSON file
  // that names Bevel End twice for the duplicate-name case.
  void SetUp() override {
    CliTest::SetUp();
    ostra::cli::writePng(path("in.png"), ostra::test::disc(64, 24));
    ostra::test::writeRgbPng(path("rgb.png"), ostra::test::disc(64, 24));
    std::ofstream(path("twice.json")) << R"({"Bevel End": 10, "Smooth": 2, "Bevel End": 20})";
  }
};

TEST_F(OutputStreamsTest, StandardOutputOfRenderIsExactlyTheWroteLine) {
  const ostra::test::QuellonRun run = quellon({"render", "in.png", "-o", "out.png"});
  ASSERT_EQ(run.status, 0) << run.err;
  // An exact match, so any other line on standard output, such as the renderer report, fails the
  // test.
  EXPECT_EQ(run.out, "wrote out.png\n");
  // The module's report is not lost: it is on standard error.
  EXPECT_NE(run.err.find("OpenGL Renderer:"), std::string::npos) << run.err;

  // The same render with --quiet must leave standard output unchanged.
  const ostra::test::QuellonRun quiet = quellon({"render", "in.png", "-o", "out.png", "--quiet"});
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.out, "wrote out.png\n");
  // Standard error must be wholly empty, not merely free of the report.
  EXPECT_EQ(quiet.err, "") << "--quiet drops the module's diagnostics";
}

TEST_F(OutputStreamsTest, EveryCommandThatSetsTheModuleUpKeepsItsReportOffStandardOutput) {
  // Only a Render makes an OpenGL context, and writes its report: the header needs no GPU.
  const struct {
    std::vector<std::string> args;
    std::string out;
    // Whether the module's OpenGL report is expected on standard error for this command.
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
    // header must not set up the GPU and render must; in both cases standard output was already
    // matched exactly above.
    EXPECT_EQ(run.err.find("OpenGL Version:") != std::string::npos, c.reports) << c.args[0];
  }
}

TEST_F(OutputStreamsTest, ALogFileGetsNoProgressBar) {
  // Standard error is redirected to a file, so it is no terminal. A carriage return would mean a
  // redrawn progress bar, and with --quiet the stream must be entirely empty.
  const ostra::test::QuellonRun run =
      quellon({"render", "in.png", "-o", "f_####.png", "--frames", "0..3", "--quiet"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find('\r'), std::string::npos);
  EXPECT_EQ(run.err, "");
}

TEST_F(OutputStreamsTest, AFailedFrameSaysWhichFailedAndKeepsTheFramesWritten) {
  // Frame 0 is a valid disc and should be rendered and kept.
  ostra::cli::writePng(path("in_0000.png"), ostra::test::disc(64, 20));
  // Frame 1's header reads, so the check before rendering passes; its pixels do not. A truncated
  // input is an input's fault: exit status 2, as for every input refused.
  ostra::cli::writePng(path("whole.png"), ostra::test::disc(64, 28));
  // in_0001.png is a truncated copy of whole.png, made from the first 100 bytes.
  ostra::test::writeTruncatedCopy(path("whole.png"), path("in_0001.png"), 100);
  // Frame 2 is valid, but it must never be rendered once frame 1 fails.
  ostra::cli::writePng(path("in_0002.png"), ostra::test::disc(64, 12));

  const ostra::test::QuellonRun run =
      quellon({"render", "in_####.png", "-o", "out_####.png", "--frames", "0..2", "--quiet"});
  // Exit status 2 is the status for a refused input.
  EXPECT_EQ(run.status, 2);
  // No "wrote" line is printed when the run fails.
  EXPECT_EQ(run.out, "");
  // Exactly one line must report frame 1, and it must name the bad file and the frame kept.
  const std::vector<std::string> failure = linesStartingWith(run.err, "quellon render: frame 1 ");
  ASSERT_EQ(failure.size(), 1u) << run.err;
  EXPECT_NE(failure[0].find("in_0001.png"), std::string::npos) << failure[0];
  EXPECT_NE(failure[0].find("frame 0 is written and kept"), std::string::npos) << failure[0];
  EXPECT_TRUE(std::filesystem::exists(path("out_0000.png")));
  EXPECT_EQ(ostra::cli::readPng(path("out_0000.png")).width, 64);
  // Frame 1 leaves neither an output nor a .part file, and frame 2 is not written, so the run
  // stops at the first failed frame.
  EXPECT_FALSE(std::filesystem::exists(path("out_0001.png")));
  EXPECT_FALSE(std::filesystem::exists(path("out_0001.png.part")));
  EXPECT_FALSE(std::filesystem::exists(path("out_0002.png")));
}

TEST_F(OutputStreamsTest, EachIgnoredCombinationIsOneWarningLine) {
  // Each case has a label for messages, the arguments added after render in.png --quiet, and the
  // words the one warning line must contain.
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
      // Parameters the current settings hide or leave without effect.
      {"L1 Target with a Point Light",
       {"-o", "out.png", "--set", "L1 Target=10,10"},
       "L1 Target is set, but the effect hides it while L1 Type is Point Light"},
      {"L1 Target with a Parallel Light",
       {"-o", "out.png", "--set", "L1 Target=10,10", "--set", "L1 Type=Parallel Light"},
       ""},
      {"Map Size with Map Type Color",
       {"-o", "out.png", "--set", "Map Size=50"},
       "Map Size is set, but the effect hides it while Map Type is Color"},
      {"Map Size with a pattern",
       {"-o", "out.png", "--set", "Map Size=50", "--set", "Map Type=3"},
       ""},
      {"Bevel Height with Map Type Color",
       {"-o", "out.png", "--set", "Bevel Height=50"},
       "Bevel Height is set, but changes nothing: it shifts the colour map"},
      {"Extrusion Darken without Extrude",
       {"-o", "out.png", "--set", "Extrusion Darken=80"},
       "Extrusion Darken is set, but changes nothing: there is no side at Extrude 0"},
      {"L2 Color with light 2 off",
       {"-o", "out.png", "--set", "L2 Color=#ff0000", "--set", "L2 Intensity=0"},
       "L2 Color is set, but changes nothing: light 2 is off"},
      // Bevel Start at or past Bevel End.
      {"Bevel Start past Bevel End",
       {"-o", "out.png", "--set", "Bevel Start=30", "--set", "Bevel End=20"},
       "Bevel Start (30 px) is not below Bevel End (20 px): the effect swaps them"},
      {"Bevel Start at Bevel End",
       {"-o", "out.png", "--set", "Bevel Start=20", "--set", "Bevel End=20"},
       "Bevel Start equals Bevel End (20 px): the bevel is a step"},
      // The same parameter or keyframe time given twice.
      {"--set twice",
       {"-o", "out.png", "--set", "Bevel End=20", "--set", "bevel end=30"},
       "Bevel End is given twice by --set: the last value, 30, is used"},
      {"a name twice in the file",
       {"-o", "out.png", "--params", "twice.json"},
       "Bevel End is given twice in twice.json"},
      {"--key twice",
       {"-o", "out.png", "--key", "Smooth=0:1,1:2", "--key", "Smooth=0:3,1:4"},
       "Smooth is animated twice by --key"},
      {"a keyframe time twice",
       {"-o", "out.png", "--key", "Bevel End=0:10,1:20,1:30"},
       "Bevel End has two keyframes at 1 s"},
      // A bare fraction on a percent slider means that many percent.
      {"a fraction on a percent slider",
       {"-o", "out.png", "--set", "Metallic=0.5"},
       "Metallic=0.5 is read as 0.5 %"},
      {"a fraction with its percent sign", {"-o", "out.png", "--set", "Metallic=0.5%"}, ""},
  };
  for (const auto& c : cases) {
    // Every case renders the same input quietly, so the only text on standard error comes from
    // these checks.
    std::vector<std::string> args = {"render", "in.png", "--quiet"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ostra::test::QuellonRun run = quellon(args);
    // Each combination is only a warning: the render must still succeed.
    EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
    const std::vector<std::string> warnings =
        linesStartingWith(run.err, "quellon render: warning: ");
    // Empty words mean that no warning line may appear at all.
    if (std::string(c.words).empty()) {
      EXPECT_TRUE(warnings.empty()) << c.what << ": " << run.err;
      continue;
    }
    // Exactly one line is allowed, so a combination reported twice, or alongside another warning,
    // fails the test.
    ASSERT_EQ(warnings.size(), 1u) << c.what << ": " << run.err;
    // The words are matched as a substring anywhere in the warning line.
    EXPECT_NE(warnings[0].find(c.words), std::string::npos) << c.what << ": " << warnings[0];
  }
}

}  // namespace

namespace {

TEST_F(OutputStreamsTest, AnInputWithoutAlphaIsOneWarningNamingAlphaFromLuminance) {
  const ostra::test::QuellonRun run = quellon({"render", "rgb.png", "-o", "out.png", "--quiet"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Only lines with the warning prefix are counted; other diagnostics are already silenced by
  // --quiet.
  const std::vector<std::string> warnings = linesStartingWith(run.err, "quellon render: warning: ");
  ASSERT_EQ(warnings.size(), 1u) << run.err;
  // The single warning must name the file, what follows from it (one flat shape) and the option
  // that avoids it.
  EXPECT_NE(warnings[0].find("rgb.png has no alpha channel"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("one flat shape"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("--alpha-from luminance"), std::string::npos) << warnings[0];

  // Told once for a sequence, and not at all once the shape is taken from the picture.
  const ostra::test::QuellonRun frames =
      quellon({"render", "rgb.png", "-o", "f_#.png", "--frames", "0..2", "--quiet"});
  // A three-frame sequence from the same input still gives exactly one warning line, not one per
  // frame.
  EXPECT_EQ(linesStartingWith(frames.err, "quellon render: warning: ").size(), 1u) << frames.err;
  const ostra::test::QuellonRun shaped =
      quellon({"render", "rgb.png", "-o", "out.png", "--alpha-from", "luminance", "--quiet"});
  ASSERT_EQ(shaped.status, 0) << shaped.err;
  // With the shape taken from luminance, nothing at all is written to standard error.
  EXPECT_EQ(shaped.err, "");
}

}  // namespace
