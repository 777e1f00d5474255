// Turns the module's pass timers on for the frames rendered while one lives: OSTRA_PASS_TIMES
// names a file in the tests' temporary folder, which the module appends a line to each frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace ostra::test {

class PassTimesFile {
 public:
  explicit PassTimesFile(const std::string& name) : path_(::testing::TempDir() + name) {
    std::remove(path_.c_str());
    set(path_);
  }
  ~PassTimesFile() {
    set("");
    std::remove(path_.c_str());
  }
  PassTimesFile(const PassTimesFile&) = delete;
  PassTimesFile& operator=(const PassTimesFile&) = delete;

  // The first frame's line, or an empty one when no frame wrote.
  std::string firstLine() const {
    std::ifstream file(path_);
    std::string line;
    std::getline(file, line);
    return line;
  }

  // NAME's figure on a line ("... NAME=VALUE ..."); 0 when the line has none.
  static double value(const std::string& line, const std::string& name) {
    const size_t at = line.find(" " + name + "=");
    return at == std::string::npos ? 0.0 : std::stod(line.substr(at + name.size() + 2));
  }

 private:
  static void set(const std::string& file) {
#ifdef _WIN32
    _putenv_s("OSTRA_PASS_TIMES", file.c_str());
#else
    if (file.empty()) {
      unsetenv("OSTRA_PASS_TIMES");
    } else {
      setenv("OSTRA_PASS_TIMES", file.c_str(), 1);
    }
#endif
  }

  std::string path_;
};

}  // namespace ostra::test
