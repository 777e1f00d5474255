// A look saved with `params --values` and loaded with `render --params` renders the identical
// image, and `params` shows the values it holds.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_process.h"
#include "png_io.h"
#include "test_images.h"

namespace {

using ostra::test::linesStartingWith;

class PresetTest : public ostra::test::CliTest {};

TEST_F(PresetTest, ValuesSavedToAFileRenderTheIdenticalImage) {
  ostra::cli::writePng(path("in.png"), ostra::test::disc(64, 24));
  // One value of each kind, the percent one with its sign, and a file under the --set.
  std::ofstream(path("base.json")) << R"({"Bevel End": 12, "Quality": "Medium"})";
  const std::vector<std::string> look = {
      "--params", "base.json",        "--set", "Map Type=Golden",  "--set",  "Bevel End=40.5",
      "--set",    "Metallic=60%",     "--set", "Smooth=3",         "--set",  "L1 Position=10,20",
      "--set",    "L2 Color=#3060ff", "--set", "Map Evolution=45", "--quiet"};

  std::vector<std::string> direct = {"render", "in.png", "-o", "direct.png"};
  direct.insert(direct.end(), look.begin(), look.end());
  ASSERT_EQ(quellon(direct).status, 0);

  std::vector<std::string> save = {"params", "--values"};
  save.insert(save.end(), look.begin(), look.end());
  const ostra::test::QuellonRun saved = quellon(save);
  ASSERT_EQ(saved.status, 0) << saved.err;
  const nlohmann::json values = nlohmann::json::parse(saved.out);
  EXPECT_EQ(values["Bevel End"], 40.5);
  EXPECT_EQ(values["Quality"], "Medium") << "the file's values stay";
  EXPECT_EQ(values["Metallic"], 60);
  EXPECT_EQ(values["L2 Color"], nlohmann::json::array({48, 96, 255}));
  EXPECT_EQ(values["Extrude Center"], "default") << "a point's default follows the layer";
  EXPECT_FALSE(values.contains("Map Layer")) << "a layer is given as a file";
  std::ofstream(path("look.json")) << saved.out;

  const ostra::test::QuellonRun loaded =
      quellon({"render", "in.png", "-o", "loaded.png", "--params", "look.json", "--quiet"});
  ASSERT_EQ(loaded.status, 0) << loaded.err;
  const ostra::cli::RgbaImage a = ostra::cli::readPng(path("direct.png"));
  const ostra::cli::RgbaImage b = ostra::cli::readPng(path("loaded.png"));
  EXPECT_EQ(a.rgba, b.rgba);
  const ostra::cli::RgbaImage plain = ostra::cli::readPng(path("in.png"));
  EXPECT_NE(a.rgba, plain.rgba) << "the look changes the image";
}

TEST_F(PresetTest, TheListingShowsEachParametersCurrentValue) {
  const ostra::test::QuellonRun run =
      quellon({"params", "--set", "Bevel End=30", "--set", "Metallic=50", "--set",
               "Map Type=Rainbow", "--set", "L1 Target=8,9"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto row = [&](const std::string& name) {
    const std::vector<std::string> lines = linesStartingWith(run.out, "");
    for (const std::string& line : lines) {
      if (line.find(" " + name + " ") != std::string::npos) return line;
    }
    return std::string();
  };
  // Default first, the current value beside it.
  EXPECT_NE(row("Bevel End").find("100 px  "), std::string::npos) << row("Bevel End");
  EXPECT_NE(row("Bevel End").find(" 30 px "), std::string::npos) << row("Bevel End");
  EXPECT_NE(row("Metallic").find(" 50% "), std::string::npos) << row("Metallic");
  EXPECT_NE(row("Map Type").find(" Rainbow "), std::string::npos) << row("Map Type");
  EXPECT_NE(row("L1 Target").find(" 8,9 px "), std::string::npos) << row("L1 Target");
  EXPECT_NE(row("L2 Target").find(" default "), std::string::npos) << row("L2 Target");
}

}  // namespace
