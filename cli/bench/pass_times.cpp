/*
 * Turns the OSTRA_PASS_TIMES variable on and off for a recording file and reads the module's lines
 * back into PassTimes. The constructor deletes any old file and sets the variable. pause and
 * resume clear it and set it again. The destructor clears it and deletes the file. frames parses
 * every line written so far.
 */
#include "bench/pass_times.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace ostra::cli {
namespace {

constexpr const char* kVariable = "OSTRA_PASS_TIMES";

// An empty value clears the variable on both branches, so pause() leaves it unset rather than set
// to an empty path.
void setVariable(const char* value) {
#ifdef _WIN32
  _putenv_s(kVariable, value);
#else
  if (*value) {
    setenv(kVariable, value, 1);
  } else {
    unsetenv(kVariable);
  }
#endif
}

// Each whitespace-separated word is NAME=VALUE; "tiles" and "gpu_memory" are tried as scalars
// first, and any other name picks an array by prefix, so "finished_blur=1.5" sets finishedMs[4]
// and "blur=1.5" sets queryMs[4].
PassTimes parseLine(const std::string& line) {
  PassTimes times{};
  std::istringstream words(line);
  std::string word;
  while (words >> word) {
    const auto equals = word.find('=');
    std::string_view name = std::string_view(word).substr(0, equals);
    double* scalar = name == "tiles"        ? &times.tiles
                     : name == "gpu_memory" ? &times.gpuMemory
                                            : nullptr;
    if (scalar != nullptr && equals != std::string::npos) {
      const char* last = word.data() + word.size();
      if (std::from_chars(word.data() + equals + 1, last, *scalar).ptr == last) continue;
    }
    PassArray* into = &times.queryMs;
    for (const auto& [prefix, member] : kPassFields) {
      const std::string_view start(prefix);
      // The empty prefix is skipped here, which makes queryMs the fallback for names without a
      // prefix.
      if (!start.empty() && name.substr(0, start.size()) == start) {
        name.remove_prefix(start.size());
        into = &(times.*member);
        break;
      }
    }
    bool known = false;
    for (size_t i = 0; i < kPassNames.size(); ++i) {
      if (name != kPassNames[i] || equals == std::string::npos) continue;
      const char* first = word.data() + equals + 1;
      const char* last = word.data() + word.size();
      // The value must parse to the end of the word, so "blur=1.5ms", a word without '=', or an
      // unknown pass name all throw below.
      known = std::from_chars(first, last, (*into)[i]).ptr == last;
    }
    if (!known) throw std::runtime_error("unreadable pass time \"" + word + "\"");
  }
  return times;
}

}  // namespace

PassTimeRecording::PassTimeRecording(std::string path) : path_(std::move(path)) {
  // Removing the old file first means frames() sees only lines from this recording.
  std::remove(path_.c_str());
  setVariable(path_.c_str());
}

void PassTimeRecording::pause() { setVariable(""); }

void PassTimeRecording::resume() { setVariable(path_.c_str()); }

PassTimeRecording::~PassTimeRecording() {
  setVariable("");
  std::remove(path_.c_str());
}

// A file that was never written gives an empty list, which run() takes as a module without pass
// timers; blank lines are skipped.
std::vector<PassTimes> PassTimeRecording::frames() const {
  std::ifstream file(path_);
  std::vector<PassTimes> frames;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty()) frames.push_back(parseLine(line));
  }
  return frames;
}

}  // namespace ostra::cli
