// A look saved with `params --values` and loaded with `render --params` renders the identical
// image, and `params` shows the values it holds.
#include <gtest/gtest.h>

#include <algorithm>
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
    // The name column, after the index (4 wide) and the ID (7): a description may name others.
    for (const std::string& line : lines) {
      if (line.compare(11, name.size() + 1, name + " ") == 0) return line;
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

namespace {

// A value as the listing gives it: the number and its unit, e.g. "100 px", "50 %", "10 %, 0 % of
// layer".
std::string withUnit(const nlohmann::json& value, const std::string& unit) {
  const auto one = [&](const nlohmann::json& number) {
    return number.dump() + (unit.empty() ? "" : unit == "% of layer" ? " %" : " " + unit);
  };
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "on" : "off";
  if (!value.is_array()) return one(value);
  std::string text;
  for (const nlohmann::json& item : value) text += (text.empty() ? "" : ", ") + one(item);
  return text + (unit == "% of layer" ? " of layer" : "");
}

TEST_F(PresetTest, EachDefaultAndRangeIsListedInAUnitNamedBesideItAndReadsBackWrittenSo) {
  const ostra::test::QuellonRun listed = quellon({"params", "--json"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  const nlohmann::json list = nlohmann::json::parse(listed.out);
  std::vector<std::string> args = {"params", "--values"};
  nlohmann::json expected = nlohmann::json::object();
  for (const nlohmann::json& param : list) {
    if (param["default"].is_null() || param["index"] == 0) continue;
    const std::string name = param["name"];
    const std::string unit = param["unit"];
    ASSERT_TRUE(param.contains("default_unit")) << name;
    const std::string defaultUnit = param["default_unit"];
    EXPECT_EQ(defaultUnit, param["type"] == "point" ? "% of layer" : unit) << name;
    args.insert(args.end(), {"--set", name + "=" + withUnit(param["default"], defaultUnit)});
    // A point's default is a share of whatever layer it meets: kept as such without one.
    expected[name] = param["type"] == "point" ? nlohmann::json("% of layer") : param["default"];
    // Both ends of the valid range, in the same unit.
    if (param["valid"].is_array()) {
      for (const nlohmann::json& bound : param["valid"]) {
        const ostra::test::QuellonRun end =
            quellon({"params", "--values", "--set", name + "=" + withUnit(bound, unit)});
        EXPECT_EQ(end.status, 0) << name << "=" << withUnit(bound, unit) << ": " << end.err;
      }
    }
  }
  const ostra::test::QuellonRun read = quellon(args);
  ASSERT_EQ(read.status, 0) << read.err;
  const nlohmann::json values = nlohmann::json::parse(read.out);
  for (const auto& [name, value] : expected.items()) {
    if (value == "% of layer") {
      EXPECT_NE(values[name].dump().find("% of layer"), std::string::npos) << name << values[name];
    } else {
      EXPECT_EQ(values[name], value) << name;
    }
  }
}

TEST_F(PresetTest, EveryParameterThatTakesAValueSaysWhatItDoesInItsUnit) {
  const ostra::test::QuellonRun listed = quellon({"params", "--json"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  const std::string words[][2] = {{"px", "pixels"}, {"%", "percent"}, {"deg", "degrees"}};
  int described = 0;
  for (const nlohmann::json& param : nlohmann::json::parse(listed.out)) {
    if (param["default"].is_null() && param["type"] != "layer") continue;
    const std::string name = param["name"];
    const std::string text = param["description"];
    EXPECT_GT(text.size(), 20u) << name;
    for (const auto& [unit, word] : words) {
      if (param["unit"] == unit) {
        EXPECT_NE(text.find(word), std::string::npos) << name << ": " << text;
      }
    }
    ++described;
  }
  EXPECT_GT(described, 30);
  // The table gives the same line beside each parameter.
  const ostra::test::QuellonRun table = quellon({"params"});
  const std::vector<std::string> rows = linesStartingWith(table.out, "");
  const auto edgeClip = std::find_if(rows.begin(), rows.end(), [](const std::string& row) {
    return row.compare(11, 10, "Edge Clip ") == 0;
  });
  ASSERT_NE(edgeClip, rows.end());
  EXPECT_NE(edgeClip->find("cuts away the outer part of the bevel"), std::string::npos)
      << *edgeClip;
}

}  // namespace
