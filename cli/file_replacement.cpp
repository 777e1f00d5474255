/*
 * Pairs a target path with a ".part" temporary, which stays registered for removal on an ending
 * signal until it is committed or destroyed.
 */
#include "file_replacement.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "interruption.h"

namespace ostra::cli {

FileReplacement::FileReplacement(std::string path)
    : path_(std::move(path)), temporary_(path_ + ".part") {
  setFileBeingWritten(temporary_.string());
}

FileReplacement::~FileReplacement() {
  if (committed_) return;
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
  clearFileBeingWritten();
}

void FileReplacement::commit() {
  std::error_code renamed;
  std::filesystem::rename(temporary_, std::filesystem::path(path_), renamed);
  // On a failed rename committed_ stays false, so the destructor still removes the temporary.
  if (renamed) throw std::runtime_error("cannot write " + path_ + ": " + renamed.message());
  committed_ = true;
  clearFileBeingWritten();
}

}  // namespace ostra::cli
