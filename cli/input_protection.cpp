/*
 * Compares each output a command will write with each of its inputs by file identity, so that two
 * different names for one file count as one. identityOf turns a path into a text key that starts
 * with "file " for a file it could query and "path " otherwise; refuseOverwritingInputs puts every
 * input's key in a map and looks each output up in it, throwing a Refusal at the first output that
 * matches.
 */
#include "input_protection.h"

#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "exit_status.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace ostra::cli {
namespace {

// What tells one file from every other: its device and number where it exists, else its path
// with every link resolved as far as the path exists.
std::string identityOf(const std::string& path) {
#if defined(_WIN32)
  // Opened with no access rights and every share mode, only to read the file's identity;
  // FILE_FLAG_BACKUP_SEMANTICS lets a directory open as well.
  const HANDLE file = CreateFileW(std::filesystem::path(path).wstring().c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    if (known) {
      return "file " + std::to_string(info.dwVolumeSerialNumber) + ":" +
             std::to_string(info.nFileIndexHigh) + ":" + std::to_string(info.nFileIndexLow);
    }
  }
#else
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) {
    return "file " + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
  }
#endif
  // Reached for a path that cannot be queried, usually an output not written yet: weakly_canonical
  // resolves the part that exists, and if even that fails the absolute path is used instead.
  std::error_code failed;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, failed);
  return "path " + (failed ? std::filesystem::absolute(path, failed) : canonical).string();
}

}  // namespace

void refuseOverwritingInputs(const std::vector<NamedFile>& inputs,
                             const std::vector<NamedFile>& outputs) {
  std::map<std::string, const NamedFile*> read;
  // emplace keeps the first input for a repeated key, so the message names that one.
  for (const NamedFile& input : inputs) read.emplace(identityOf(input.path), &input);
  for (const NamedFile& output : outputs) {
    const auto found = read.find(identityOf(output.path));
    if (found == read.end()) continue;
    const NamedFile& input = *found->second;
    const bool sameName = input.path == output.path;
    throw Refusal(output.what + " " + output.path + " is " + input.what + " " + input.path +
                  (sameName ? "" : " (the same file)") +
                  ": quellon never writes over its own inputs; name another output");
  }
}

}  // namespace ostra::cli
