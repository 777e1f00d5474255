#include "cli_process.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ostra::test {
namespace {

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void CliTest::SetUp() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  root_ = std::filesystem::temp_directory_path() / ("quellon_cli_" + name);
  std::filesystem::remove_all(root_);
  work_ = root_ / "work";
  std::filesystem::create_directories(work_);
}

void CliTest::TearDown() {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

QuellonRun CliTest::quellon(const std::vector<std::string>& args) const {
  std::string command = "cd " + quoted(work_.string()) + " && " + quoted(QUELLON_PATH);
  for (const std::string& arg : args) command += " " + quoted(arg);
  command += " >" + quoted((root_ / "stdout").string()) + " 2>" +
             quoted((root_ / "stderr").string()) + " </dev/null";
  const int raw = std::system(command.c_str());
  QuellonRun run;
  run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = slurp(root_ / "stdout");
  run.err = slurp(root_ / "stderr");
  return run;
}

std::set<std::string> CliTest::files() const {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(work_)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  }
  return lines;
}

}  // namespace ostra::test
