// An input and a Map Layer given as #### patterns are read frame by frame: frame N of the
// sequence is the still render of frame N's files.
#include <gtest/gtest.h>

#include <string>

#include "cli_process.h"
#include "png_io.h"
#include "test_images.h"

namespace {

class SequenceTest : public ostra::test::CliTest {};

TEST_F(SequenceTest, ThreeFramesReadFromPatternsMatchTheirStills) {
  const double radii[] = {12, 20, 28};
  const std::array<std::uint8_t, 3> colours[] = {{250, 40, 40}, {40, 250, 40}, {40, 40, 250}};
  for (int frame = 0; frame < 3; ++frame) {
    const std::string n = std::to_string(frame);
    ostra::cli::writePng(path("in_000" + n + ".png"), ostra::test::disc(64, radii[frame]));
    ostra::cli::writePng(path("map_0" + n + ".png"), ostra::test::disc(64, 40, colours[frame]));
  }
  const ostra::test::QuellonRun run =
      quellon({"render", "in_####.png", "--map-layer", "map_##.png", "-o", "out_####.png",
               "--frames", "0..2", "--set", "Map Type=Custom Layer", "--quiet"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "wrote 3 frames to out_####.png\n");

  std::vector<std::vector<uint8_t>> frames;
  for (int frame = 0; frame < 3; ++frame) {
    const std::string n = std::to_string(frame);
    const ostra::test::QuellonRun still =
        quellon({"render", "in_000" + n + ".png", "--map-layer", "map_0" + n + ".png", "-o",
                 "still.png", "--set", "Map Type=Custom Layer", "--quiet"});
    ASSERT_EQ(still.status, 0) << still.err;
    frames.push_back(ostra::cli::readPng(path("out_000" + n + ".png")).rgba);
    EXPECT_EQ(frames.back(), ostra::cli::readPng(path("still.png")).rgba) << "frame " << frame;
  }
  EXPECT_NE(frames[0], frames[1]);
  EXPECT_NE(frames[1], frames[2]);
}

}  // namespace
