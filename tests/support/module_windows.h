// The module's hidden windows, found from outside as any program could find them: this process's
// top-level windows of the module's classes, through the system's calls on Windows and the
// platform's on Linux. (A class name is read without a message to the window's thread, which a
// title would take.)
#pragma once

#include <cstring>
#include <set>
#include <vector>

#include "platform/win32.h"

namespace ostra::test {

inline std::vector<HWND> moduleWindows() {
  std::vector<HWND> found;
  EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        char name[128] = {};
        GetClassNameA(window, name, sizeof name);
        if (process == GetCurrentProcessId() &&
            std::strncmp(name, "OstraQuellonGL_Class", 20) == 0) {
          reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The threads the windows belong to.
inline std::set<DWORD> ownerThreads(const std::vector<HWND>& windows) {
  std::set<DWORD> threads;
  for (HWND window : windows) threads.insert(GetWindowThreadProcessId(window, nullptr));
  return threads;
}

}  // namespace ostra::test
