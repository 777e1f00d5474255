// Hidden windows and their device contexts: plain records, nothing is ever shown. As on Windows,
// a window belongs to the thread that made it: only that thread may destroy it, and the window
// goes, with its device contexts, when that thread ends.
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/registry.h"

using ostra::platform::Call;
using ostra::platform::detail::Registry;
using ostra::platform::detail::registry;

namespace {

// Made on a thread's first window; its destructor runs as the thread ends and takes the windows
// the thread made with it. Contexts made on their device contexts live on, as WGL's do.
struct ThreadWindows {
  bool made = false;

  ~ThreadWindows() {
    if (!made) return;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const std::thread::id self = std::this_thread::get_id();
    std::erase_if(r.deviceContexts, [&](const auto& entry) {
      const auto window = r.windows.find(entry.second.window);
      return window != r.windows.end() && window->second.creator == self;
    });
    std::erase_if(r.windows, [&](const auto& entry) { return entry.second.creator == self; });
  }
};

thread_local ThreadWindows threadWindows;

}  // namespace

extern "C" {

HWND WINAPI CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD, int, int, int width,
                            int height, HWND, HMENU, HINSTANCE, LPVOID) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (r.failNow(Call::CreateWindowExA)) return nullptr;
  const auto* windowClass = r.findClass(className);
  if (windowClass == nullptr) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  const HWND handle = r.newHandle<HWND>();
  r.windows.emplace(handle, ostra::platform::detail::Window{
                                windowClass->atom, windowName ? windowName : "", width, height,
                                std::this_thread::get_id(), GetCurrentThreadId()});
  threadWindows.made = true;
  return handle;
}

BOOL WINAPI DestroyWindow(HWND window) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  const auto it = r.windows.find(window);
  if (it == r.windows.end()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (it->second.creator != std::this_thread::get_id()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  r.windows.erase(it);
  // A device context does not outlive its window.
  std::erase_if(r.deviceContexts,
                [window](const auto& entry) { return entry.second.window == window; });
  return TRUE;
}

BOOL WINAPI EnumWindows(WNDENUMPROC callback, LPARAM parameter) {
  std::vector<HWND> windows;
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (const auto& [handle, window] : r.windows) windows.push_back(handle);
  }
  // Without the lock: the callback may ask about the windows, or make and destroy some.
  for (HWND window : windows) {
    if (!callback(window, parameter)) return FALSE;
  }
  return TRUE;
}

int WINAPI GetClassNameA(HWND window, LPSTR className, int size) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  const auto it = r.windows.find(window);
  if (it == r.windows.end() || className == nullptr || size <= 0) return 0;
  const auto* windowClass =
      r.findClass(reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(it->second.classAtom)));
  if (windowClass == nullptr) return 0;
  const std::string& name = windowClass->name;
  const std::size_t copied = std::min(name.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(className, name.data(), copied);
  className[copied] = '\0';
  return static_cast<int>(copied);
}

DWORD WINAPI GetCurrentThreadId() { return static_cast<DWORD>(gettid()); }

DWORD WINAPI GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

DWORD WINAPI GetWindowThreadProcessId(HWND window, DWORD* processId) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  const auto it = r.windows.find(window);
  if (it == r.windows.end()) return 0;
  if (processId != nullptr) *processId = static_cast<DWORD>(getpid());
  return it->second.creatorId;
}

BOOL WINAPI IsWindow(HWND window) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  return r.windows.contains(window) ? TRUE : FALSE;
}

HDC WINAPI GetDC(HWND window) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (r.failNow(Call::GetDC)) return nullptr;
  if (!r.windows.contains(window)) return nullptr;
  const HDC handle = r.newHandle<HDC>();
  r.deviceContexts.emplace(handle, ostra::platform::detail::DeviceContext{window});
  return handle;
}

int WINAPI ReleaseDC(HWND window, HDC dc) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  const auto it = r.deviceContexts.find(dc);
  if (it == r.deviceContexts.end() || it->second.window != window) return 0;
  r.deviceContexts.erase(it);
  return 1;
}

}  // extern "C"
