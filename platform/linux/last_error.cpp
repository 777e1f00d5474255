// The calling thread's last error, as the window calls leave it.
#include "platform/win32.h"

namespace {

thread_local DWORD lastError = 0;

}  // namespace

extern "C" {

DWORD WINAPI GetLastError() { return lastError; }

void WINAPI SetLastError(DWORD error) { lastError = error; }

}  // extern "C"
