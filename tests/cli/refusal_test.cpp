// Every way quellon refuses a command line or an input: exit status 2, a message with the words
// a user needs (the parameter, its range and unit, the limit, the file), and no file left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "cli_process.h"
#include "png_io.h"
#include "test_images.h"

namespace {

struct Refusal {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> words;     // each must stand in standard error
  std::vector<std::string> absent{};  // none may
};

class RefusalTest : public ostra::test::CliTest, public ::testing::WithParamInterface<Refusal> {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    ostra::cli::writePng(path("in.png"), ostra::test::disc(64, 24));
    ostra::cli::writePng(path("in_0000.png"), ostra::test::disc(64, 20));
    ostra::cli::writePng(path("in_0002.png"), ostra::test::disc(64, 28));
    // Valid and small on disk, but wider than any driver here holds.
    ostra::cli::writePng(path("wide.png"),
                         ostra::cli::RgbaImage{20000, 2, std::vector<uint8_t>(20000 * 2 * 4, 255)});
    ostra::test::writePngClaiming(path("huge.png"), 100000, 100000);
    std::ofstream(path("look.json")) << R"({"Bevel End": 40, "Metallic": 150})";
    // The input again under other names: a symbolic and a hard link.
    std::filesystem::create_symlink("in.png", path("link.png"));
    std::filesystem::create_hard_link(path("in.png"), path("hard.png"));
    ostra::cli::writePng(path("map.png"), ostra::test::disc(64, 30));
    // A sequence whose second frame is smaller.
    ostra::cli::writePng(path("size_0000.png"), ostra::test::disc(64, 20));
    ostra::cli::writePng(path("size_0001.png"), ostra::test::disc(48, 20));
    // Files that are no image: cut short after the header, text, a folder.
    ostra::test::writeTruncatedCopy(path("in.png"), path("cut.png"), 100);
    std::ofstream(path("text.png")) << "not an image\n";
    std::filesystem::create_directory(path("folder.png"));
  }
};

TEST_P(RefusalTest, ExitsWithStatus2NamingWhatItWantsAndLeavesNoFile) {
  const Refusal& c = GetParam();
  const std::set<std::string> before = files();
  const ostra::test::QuellonRun run = quellon(c.args);
  EXPECT_EQ(run.status, 2) << run.err;
  for (const std::string& word : c.words) {
    EXPECT_NE(run.err.find(word), std::string::npos) << "no \"" << word << "\" in:\n" << run.err;
  }
  for (const std::string& word : c.absent) {
    EXPECT_EQ(run.err.find(word), std::string::npos) << "\"" << word << "\" in:\n" << run.err;
  }
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(files(), before) << "a refused command leaves the folder as it found it";
}

// gtest names a case by its name, not its bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

std::vector<std::string> renderTo(const std::string& output, std::vector<std::string> more) {
  std::vector<std::string> args = {"render", "in.png", "-o", output};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::vector<std::string> render(std::vector<std::string> more) {
  return renderTo("out.png", std::move(more));
}

const Refusal kRefusals[] = {
    // Values past the valid range, with the range and the unit.
    {"bevel_end_5000", render({"--set", "Bevel End=5000"}), {"Bevel End", "0 to 100", "pixels"}},
    {"bevel_start_negative", render({"--set", "Bevel Start=-50"}), {"Bevel Start", "0 to 100"}},
    {"roughness_0", render({"--set", "Roughness=0"}), {"Roughness", "5 to 100", "percent"}},
    {"gamma_0", render({"--set", "Gamma=0"}), {"Gamma", "0.1 to 10", "no unit"}},
    {"map_size_0", render({"--set", "Map Size=0"}), {"Map Size", "10 to 1000", "percent"}},
    {"intensity_100000",
     render({"--set", "L1 Intensity=100000"}),
     {"L1 Intensity", "0 to 200", "percent"}},
    // Values of the wrong type.
    {"fraction_on_an_integer_slider",
     render({"--set", "Smooth=2.5"}),
     {"Smooth", "whole number", "0 to 40", "pixels"}},
    {"not_finite", render({"--set", "Bevel End=inf"}), {"Bevel End", "0 to 100"}},
    {"percent_sign_on_pixels", render({"--set", "Bevel End=50%"}), {"Bevel End", "pixels"}},
    {"colour_channel_over_255", render({"--set", "Color=300,0,0"}), {"Color", "0 to 255"}},
    {"point_with_one_coordinate",
     render({"--set", "Extrude Center=5"}),
     {"Extrude Center", "X,Y", "layer pixels"}},
    {"unknown_choice",
     render({"--set", "Map Type=Silver"}),
     {"Map Type", "1 to 5", "\"Custom Layer\""}},
    // The same checks for values from a file and for keyframes.
    {"params_file", render({"--params", "look.json"}), {"look.json", "Metallic", "0 to 100"}},
    {"keyframe", render({"--key", "Bevel End=0:10,1:500"}), {"Bevel End", "0 to 100"}},
    // Names.
    {"unknown_parameter",
     render({"--set", "Bevel Width=10"}),
     {"\"Bevel Width\"", "\"Bevel End\"", "\"Bevel Start\"", "quellon params"}},
    {"unknown_command",
     {"rendr", "in.png", "-o", "out.png"},
     {"\"rendr\"", "did you mean \"render\"", "\"about\"", "\"params\""},
     {"A subcommand is required"}},
    {"option_out_of_range", render({"--downsample", "0"}), {"--downsample"}},
    {"gpu_memory_below_a_tile", render({"--gpu-memory", "8"}), {"--gpu-memory", "16"}},
    {"region_of_three_numbers", render({"--region", "1,2,3"}), {"--region", "X,Y,W,H", "1,2,3"}},
    {"region_without_width", render({"--region", "1,2,0,3"}), {"--region", "W and H"}},
    {"region_off_the_layer",
     render({"--region", "5000,0,10,10"}),
     {"--region 5000,0,10,10", "does not meet the layer"}},
    // Inputs, from their headers, against the host's largest layer and the driver's limit.
    {"header_claims_100000_a_side",
     {"render", "huge.png", "-o", "out.png"},
     {"huge.png", "100000 x 100000", "30000"},
     {"bad_alloc"}},
    // A layer is rendered in tiles; a Map Layer is sampled whole.
    {"map_layer_wider_than_the_texture_limit",
     render({"--map-layer", "wide.png", "--set", "Map Type=Custom Layer"}),
     {"wide.png", "20000 x 2", "texture limit 16384", "30000", "--downsample 2"},
     {"516"}},
    {"missing_input", {"render", "absent.png", "-o", "out.png"}, {"absent.png", "No such file"}},
    // Outputs and sequences.
    {"output_not_png", renderTo("out.jpg", {}), {"out.jpg", ".png"}},
    {"output_pattern_without_frames", renderTo("out_####.png", {}), {"out_####.png", "--frames"}},
    {"frames_without_output_pattern",
     render({"--frames", "0..2"}),
     {"--frames", "out.png", "out_####.png"}},
    {"input_pattern_without_frames",
     {"render", "in_####.png", "-o", "out.png"},
     {"in_####.png", "--frames"}},
    {"missing_frame_file",
     {"render", "in_####.png", "-o", "out_####.png", "--frames", "0..2"},
     {"in_0001.png", "frame 1", "No such file"}},
    {"frames_backwards", renderTo("out_####.png", {"--frames", "2..1"}), {"--frames", "A..B"}},
    {"fps_zero", renderTo("out_####.png", {"--frames", "0..1", "--fps", "0"}), {"--fps"}},
    {"unwritable_folder",
     renderTo("missing/out.png", {}),
     {"missing/out.png", "No such file or directory"},
     {".part"}},
    // An output that is one of the inputs, by whatever name or link.
    {"output_is_the_input", renderTo("in.png", {}), {"-o in.png is the input in.png", "never"}},
    {"output_is_the_input_by_another_path",
     renderTo("./folder.png/../in.png", {}),
     {"./folder.png/../in.png", "the input in.png", "the same file"}},
    {"output_is_a_symbolic_link_to_the_input",
     renderTo("link.png", {}),
     {"-o link.png", "the input in.png", "the same file"}},
    {"output_is_a_hard_link_to_the_input",
     renderTo("hard.png", {}),
     {"-o hard.png", "the input in.png", "the same file"}},
    {"output_is_the_map_layer",
     renderTo("map.png", {"--map-layer", "map.png", "--set", "Map Type=Custom Layer"}),
     {"-o map.png", "the --map-layer map.png"}},
    {"output_frame_is_an_input_frame",
     {"render", "in_####.png", "-o", "in_####.png", "--frames", "0..2"},
     {"frame 0 of -o in_0000.png", "frame 0 of the input in_0000.png"}},
    // A sequence whose frames change size, before any frame is written.
    {"frames_change_size",
     {"render", "size_####.png", "-o", "out_####.png", "--frames", "0..1"},
     {"frame 1", "size_0001.png", "48 x 48", "64 x 64", "one size"}},
    // Input faults, in every command that reads: each says which fault it is.
    {"truncated_input",
     {"render", "cut.png", "-o", "out.png"},
     {"cut.png", "truncated or damaged PNG file"}},
    {"not_an_image",
     {"render", "text.png", "-o", "out.png"},
     {"text.png", "not an image file", "PNG, TIFF, JPEG, OpenEXR, DPX and TGA"}},
    {"input_is_a_folder", {"render", "folder.png", "-o", "out.png"}, {"folder.png", "a folder"}},
    {"compare_truncated", {"compare", "cut.png", "in.png"}, {"cut.png", "truncated"}},
    {"compare_missing", {"compare", "in.png", "absent.png"}, {"absent.png", "No such file"}},
    {"compare_not_an_image", {"compare", "text.png", "in.png"}, {"text.png", "not an image"}},
    {"sample_into_a_missing_folder",
     {"sample", "-o", "missing/art.png"},
     {"missing/art.png", "No such file"}},
    {"header_into_a_missing_folder",
     {"header", "-o", "missing/header.png"},
     {"missing/header.png", "No such file"}},
    {"demo_into_a_file", {"demo", "--out", "in.png"}, {"in.png"}},
    {"missing_params_file", render({"--params", "absent.json"}), {"absent.json"}},
    {"missing_module", render({"--module", "absent.so"}), {"absent.so", "no such file"}},
    // Options of the formats and the layer's shape.
    {"alpha_from_unknown", render({"--alpha-from", "cyan"}), {"--alpha-from"}},
    {"float_into_a_tiff", renderTo("out.tif", {"--depth", "32"}), {"out.tif", ".exr"}},
    // A unit other than the one the listing shows.
    {"pixels_on_a_number_without_unit", render({"--set", "Gamma=2px"}), {"Gamma", "no unit"}},
    {"percent_on_an_angle", render({"--set", "Map Evolution=45%"}), {"Map Evolution", "degrees"}},
    {"pixels_on_a_percent_slider", render({"--set", "Metallic=50px"}), {"Metallic", "percent"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
