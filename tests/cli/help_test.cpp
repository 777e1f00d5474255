// What `--help` and `--version` tell a user.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli_process.h"

namespace {

// Adds nothing to CliTest; each test still gets its own folder.
class HelpTest : public ostra::test::CliTest {};

// The option entries of a help text: a line starting "  -" and the lines that continue it.
std::vector<std::string> optionEntries(const std::string& help) {
  std::vector<std::string> entries;
  // A line that does not start with a space ends the options section. An indented line starting "
  // -" opens a new entry, and any other indented line is appended to the last entry, so a wrapped
  // description is checked with its option.
  std::istringstream in(help.substr(help.find("Options:")));
  bool inOptions = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Options:", 0) == 0) {
      inOptions = true;
    } else if (line.empty() || line[0] != ' ') {
      inOptions = false;
    } else if (inOptions && line.rfind("  -", 0) == 0) {
      entries.push_back(line);
    } else if (inOptions && !entries.empty()) {
      entries.back() += line;
    }
  }
  return entries;
}

TEST_F(HelpTest, EveryOptionStatesItsDefaultAndRenderPointsToParams) {
  for (const char* command : {"render", "params", "header", "sample", "demo", "bench"}) {
    const ostra::test::QuellonRun run = quellon({command, "--help"});
    ASSERT_EQ(run.status, 0) << command;
    const std::vector<std::string> entries = optionEntries(run.out);
    EXPECT_GT(entries.size(), 1u) << command;
    for (const std::string& entry : entries) {
      // --help and required options have no default to state, so they are skipped.
      if (entry.find("--help") != std::string::npos || entry.find("REQUIRED") != std::string::npos)
        continue;
      EXPECT_NE(entry.find("default"), std::string::npos) << command << ": " << entry;
    }
  }
  const std::string render = quellon({"render", "--help"}).out;
  EXPECT_NE(render.find("quellon params"), std::string::npos);
  // render's help must name each unit its options are measured in.
  for (const char* unit : {"seconds", "frames per second", "1/N", "pixels", "percent"}) {
    EXPECT_NE(render.find(unit), std::string::npos) << unit;
  }
}

TEST_F(HelpTest, VersionIsWhatTheModuleReports) {
  const ostra::test::QuellonRun version = quellon({"--version"});
  ASSERT_EQ(version.status, 0) << version.err;
  const std::string about = quellon({"about"}).out;
  const std::string info = quellon({"info"}).out;
  std::smatch word;
  // Group 2 captures the value after "version:" at the start of any line of info's output.
  ASSERT_TRUE(std::regex_search(info, word, std::regex("(^|\n)version: +([^\n]+)")));
  // --version must print about's first line, then "; module version " and the module's version,
  // ending in exactly one newline.
  EXPECT_EQ(version.out,
            about.substr(0, about.find('\n')) + "; module version " + word[2].str() + "\n");
}

}  // namespace
