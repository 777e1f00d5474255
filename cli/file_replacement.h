// A file written whole or not at all: the writer fills a temporary file beside the target, and
// only a finished one is renamed into place, so that a failure never leaves a partial or stale
// file under the target's name. While it lives, a signal that ends the process removes the
// temporary file too (interruption.h).
#pragma once

#include <filesystem>
#include <string>

namespace ostra::cli {

class FileReplacement {
 public:
  explicit FileReplacement(std::string path);
  // Removes the temporary file unless it was put in place.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Where the writer writes: the target's name with ".part" after it.
  const std::filesystem::path& temporary() const { return temporary_; }
  // Renames the finished temporary file to the target. Throws std::runtime_error.
  void commit();

 private:
  std::string path_;
  std::filesystem::path temporary_;
  bool committed_ = false;
};

}  // namespace ostra::cli
