// The built quellon run as a user runs it: in a folder of its own, with its exit status and
// what it wrote to standard output and standard error.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace ostra::test {

struct QuellonRun {
  int status = -1;  // the exit status, -1 when it did not exit normally
  std::string out;
  std::string err;
};

// A fresh, empty folder for the current test, removed when the test ends; quellon runs there,
// so relative names in its arguments name files in it.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QuellonRun quellon(const std::vector<std::string>& args) const;
  // quellon started in the folder and left running: standard output and error to files, or with
  // `terminal` both to a pseudo-terminal, as in an interactive shell. Returns its process id.
  int start(const std::vector<std::string>& args, bool terminal = false);
  // Waits for the process start() began; `status` is its exit status, or -1 when a signal ended
  // it (`signal` says which).
  struct Ended {
    QuellonRun run;
    int signal = 0;
  };
  Ended wait();
  const std::filesystem::path& work() const { return work_; }
  std::string path(const std::string& name) const { return (work_ / name).string(); }
  // The names of the files in the folder.
  std::set<std::string> files() const;

 private:
  std::filesystem::path root_;
  std::filesystem::path work_;
  int running_ = -1;
  int terminal_ = -1;  // the pseudo-terminal's controlling side, while one is open
};

// The lines of `text` that start with `prefix`.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix);

}  // namespace ostra::test
