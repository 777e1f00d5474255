// What the CLI accepts as parameter values, against the module's own declarations.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "param_values.h"
#include "png_io.h"
#include "tests/integration/module_fixture.h"

namespace {

using ostra::cli::parseValue;
using ostra::cli::settableIndex;

class CliValuesTest : public ostra::test::ModuleTest {
 protected:
  // Parameters must be declared by Params Setup before any name can be found or any value read.
  void SetUp() override {
    ModuleTest::SetUp();
    ASSERT_EQ(host().send(PF_Cmd_PARAMS_SETUP).err, PF_Err_NONE);
  }
  ostra::hostsim::ParamValue value(const char* name, const char* text) {
    // Finds a settable parameter by its name; "bevel end" and "Bevel End" both find it, so case
    // does not matter.
    const int index = settableIndex(host().params(), name);
    return parseValue(host().params(), index, text);
  }
};

TEST_F(CliValuesTest, ReadsEachTypeAsAUserWritesIt) {
  struct Case {
    const char* name;
    const char* text;
    // All four value components; a scalar leaves the last three at 0, and a colour given without
    // alpha gets 255.
    std::array<double, 4> expected;
  };
  // A popup takes its item's name ("cyber punk" gives 4) or its number. A colour takes three
  // channels or a six-digit hex; a point takes two numbers.
  const Case cases[] = {
      {"bevel end", "30", {30, 0, 0, 0}},
      {"Bevel Height", "55.5", {55.5, 0, 0, 0}},
      {"Map Type", "cyber punk", {4, 0, 0, 0}},
      {"Map Type", "2", {2, 0, 0, 0}},
      {"Color", "255, 128,0", {255, 128, 0, 255}},
      {"Color", "#FF8000", {255, 128, 0, 255}},
      {"Extrude Center", "128,-4.5", {128, -4.5, 0, 0}},
      {"Map Evolution", "90", {90, 0, 0, 0}},
      // Percent sliders take the number as the listing shows it, with or without its sign.
      {"Metallic", "50%", {50, 0, 0, 0}},
      {"Metallic", " 50 % ", {50, 0, 0, 0}},
      {"Bevel Height", "100%", {100, 0, 0, 0}},
      // Each end of a valid range is a value the host holds.
      {"Gamma", "0.1", {0.1, 0, 0, 0}},
      {"Gamma", "10", {10, 0, 0, 0}},
      {"Roughness", "5", {5, 0, 0, 0}},
      {"Smooth", "40", {40, 0, 0, 0}},
      {"Map Size", "1000", {1000, 0, 0, 0}},
      {"L1 Height", "400", {400, 0, 0, 0}},
      {"L2 Intensity", "0", {0, 0, 0, 0}},
      // One rule for units: the unit the listing shows, or none.
      {"Bevel End", "30px", {30, 0, 0, 0}},
      {"Bevel End", "30 PX", {30, 0, 0, 0}},
      {"Smooth", "4 px", {4, 0, 0, 0}},
      {"Map Evolution", "45 deg", {45, 0, 0, 0}},
      {"Map Evolution", "45\u00b0", {45, 0, 0, 0}},
      {"Extrude Center", "8,9 px", {8, 9, 0, 0}},
      {"Extrude Center", "8px, 9px", {8, 9, 0, 0}},
      {"Extrude", "20", {20, 0, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(value(c.name, c.text).v, c.expected) << c.name << "=" << c.text;

  const int index = settableIndex(host().params(), "Color");
  // A three-element JSON array is read like the text form, with alpha filled in as 255.
  EXPECT_EQ(ostra::cli::jsonValue(host().params(), index, nlohmann::json::array({1, 2, 3})).v,
            (std::array<double, 4>{1, 2, 3, 255}));
}

TEST_F(CliValuesTest, RefusesWhatItCannotRead) {
  // The first cases are a popup number past its items, an unknown item name, a channel past 255, a
  // five-digit hex, a point with one number, a non-number, and a layer parameter given as text.
  const std::pair<const char*, const char*> bad[] = {
      {"Map Type", "6"},
      {"Map Type", "Silver"},
      {"Color", "256,0,0"},
      {"Color", "#12345"},
      {"Extrude Center", "1"},
      {"Bevel End", "abc"},
      {"Bevel End", "nan"},
      {"Map Layer", "x"},
      // Just past each end of a valid range, and fractions where only whole numbers go.
      {"Gamma", "0.09"},
      {"Gamma", "10.01"},
      {"Roughness", "4.99"},
      {"Smooth", "41"},
      {"Extrude", "0.5"},
      {"Map Size", "1000.5"},
      {"Bevel Height", "100.001"},
      {"L1 Height", "-1"},
      {"Color", "1.5,0,0"},
      {"Bevel End", "50%"},
      {"Extrude Center", "40000,0"},
      // A unit the listing does not show for the parameter.
      {"Gamma", "2px"},
      {"Gamma", "2%"},
      {"Metallic", "50px"},
      {"Map Evolution", "45%"},
      {"Extrude", "10px"},
      {"Color", "255,0,0 px"},
      {"Extrude Center", "8,9 deg"},
      // A point in percent of the layer, with no layer to take it from.
      {"Extrude Center", "10%,20%"},
  };
  for (const auto& [name, text] : bad) {
    EXPECT_THROW(value(name, text), std::invalid_argument) << name << "=" << text;
  }
  // A group's name is not settable, and an unknown name is refused the same way.
  EXPECT_THROW(settableIndex(host().params(), "Bevel"), std::invalid_argument) << "a group";
  EXPECT_THROW(settableIndex(host().params(), "No Such"), std::invalid_argument);
}

TEST_F(CliValuesTest, APointInPercentOfTheLayerIsThatShareOfTheLayersFullSize) {
  const ostra::cli::ImageSize layer{200, 120};
  const int index = settableIndex(host().params(), "L1 Position");
  // On a 200 × 120 layer, 10% and 50% give 20 and 60 pixels, whatever the spacing, case or "of
  // layer" suffix.
  for (const char* text : {"10%,50%", "10 %, 50 % of layer", " 10%, 50% OF LAYER "}) {
    EXPECT_EQ(parseValue(host().params(), index, text, ostra::cli::RangeCheck::Enforced, &layer).v,
              (std::array<double, 4>{20, 60, 0, 0}))
        << text;
  }
  // As the listing shows a point's default, and read back to the same share.
  const auto share = ostra::cli::layerShareOf("10%,0% of layer");
  ASSERT_TRUE(share);
  EXPECT_EQ(ostra::cli::layerShareText(*share), "10%,0% of layer");
  // Both coordinates must carry a percent sign to be a share of the layer.
  EXPECT_FALSE(ostra::cli::layerShareOf("10,0"));
  EXPECT_FALSE(ostra::cli::layerShareOf("10%,0"));
  // 20000% of 200 is 40000 pixels, refused just as "40000,0" is among the bad values.
  EXPECT_THROW(
      parseValue(host().params(), index, "20000%,0%", ostra::cli::RangeCheck::Enforced, &layer),
      std::invalid_argument)
      << "the pixels it makes are checked as any point's";
}

TEST_F(CliValuesTest, KeyframesSplitAtTimesNotAtEveryComma) {
  const int index = settableIndex(host().params(), "L1 Position");
  // A new key starts only at "seconds:", so the commas inside "10,20" stay in the first key's
  // point; the second key is 30,40 at 1.5 s.
  const auto keys = ostra::cli::parseKeyframes(host().params(), index, "0:10,20, 1.5:30,40");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[1].seconds, 1.5);
  EXPECT_EQ(keys[1].value.v[0], 30);
  EXPECT_EQ(keys[1].value.v[1], 40);
}

TEST(PngFilesTest, AFailedWriteLeavesNoFileAndAGoodOneRoundTrips) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ostra_png_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "out.png").string();
  ostra::cli::RgbaImage image{2, 1, {1, 2, 3, 4, 250, 251, 252, 253}};
  ostra::cli::writePng(path, image);
  EXPECT_EQ(ostra::cli::readPng(path).rgba, image.rgba);

  // Three bytes cannot fill 2 × 2 pixels, so the write throws, and the file from the good write
  // must still read back whole.
  ostra::cli::RgbaImage broken{2, 2, {1, 2, 3}};  // too few bytes
  EXPECT_THROW(ostra::cli::writePng(path, broken), std::runtime_error);
  EXPECT_EQ(ostra::cli::readPng(path).rgba, image.rgba) << "the old file stays whole";
  EXPECT_THROW(ostra::cli::writePng((dir / "missing" / "x.png").string(), image),
               std::runtime_error);
  // Only out.png remains, so neither failed write left a partial or temporary file in the
  // directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
