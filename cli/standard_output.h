// quellon's standard output carries only what its commands print. The module writes its own
// diagnostics (the OpenGL report, shader messages) to the process's standard output, so while
// quellon runs, descriptor 1 points at standard error (or at the null device, once the module is
// silenced), and the commands write to a duplicate of the original standard output.
#pragma once

#include <cstdio>
#include <memory>
#include <ostream>
#include <streambuf>

namespace ostra::cli {

class StandardOutput {
 public:
  // Takes descriptor 1 over. Where it cannot be duplicated (it is closed), nothing changes and
  // out() is std::cout.
  StandardOutput();
  // Gives descriptor 1 back.
  ~StandardOutput();
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  // The original standard output.
  std::ostream& out() { return own_ ? ownStream_ : fallback_; }
  // From now on what the module writes to standard output goes nowhere.
  void silenceModule();

 private:
  // A stream buffer over a C stream, which owns the duplicated descriptor.
  class FileBuffer : public std::streambuf {
   public:
    void attach(std::FILE* file) { file_ = file; }

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

   private:
    std::FILE* file_ = nullptr;
  };

  std::FILE* own_ = nullptr;
  FileBuffer buffer_;
  std::ostream ownStream_{&buffer_};
  std::ostream& fallback_;
};

// Whether standard error is a terminal, where a progress bar can redraw its line.
bool standardErrorIsTerminal();

}  // namespace ostra::cli
