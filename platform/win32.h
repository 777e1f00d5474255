// The Win32, GDI, WGL and shell calls the plug-in and the host simulator make.
// On Windows these are the system's own; on Linux the platform library implements the same
// names over EGL (Mesa surfaceless), so every caller is written once for both builds.
// Keep this header out of files that include glbinding: the system GL headers clash with it.
#pragma once

#if defined(_WIN32)

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#else

#include <cstdint>

#define WINAPI
#define CALLBACK

#if defined(OSTRA_PLATFORM_BUILD)
// When the platform library itself is built, these entry points get default visibility so that
// callers can link against them. Every other build sees plain declarations.
#define OSTRA_PLATFORM_API __attribute__((visibility("default")))
#else
#define OSTRA_PLATFORM_API
#endif

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using LONG = int32_t;
using ATOM = WORD;
using LPCSTR = const char*;
using LPSTR = char*;
using LPVOID = void*;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using INT_PTR = intptr_t;

// Each handle becomes a pointer to its own incomplete struct, so an HDC cannot be passed where an
// HWND is expected. The registry casts its counter values into these types.
#define OSTRA_DECLARE_HANDLE(name) \
  struct name##__;                 \
  using name = name##__*
OSTRA_DECLARE_HANDLE(HWND);
OSTRA_DECLARE_HANDLE(HDC);
OSTRA_DECLARE_HANDLE(HGLRC);
OSTRA_DECLARE_HANDLE(HINSTANCE);
OSTRA_DECLARE_HANDLE(HICON);
OSTRA_DECLARE_HANDLE(HCURSOR);
OSTRA_DECLARE_HANDLE(HBRUSH);
OSTRA_DECLARE_HANDLE(HMENU);
OSTRA_DECLARE_HANDLE(HGDIOBJ);
#undef OSTRA_DECLARE_HANDLE
using HMODULE = HINSTANCE;

#ifndef FALSE
// FALSE and TRUE are guarded because another header may already define them.
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif

using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
using WNDENUMPROC = BOOL(CALLBACK*)(HWND, LPARAM);
using PROC = INT_PTR(WINAPI*)();

// RegisterClassExA rejects the class unless cbSize equals sizeof(WNDCLASSEXA) and lpszClassName
// points to a non-empty string at or above 0x10000.
struct WNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
};

// This struct is laid out field for field like Windows' own, so callers fill it once for both
// builds.
struct PIXELFORMATDESCRIPTOR {
  WORD nSize;
  WORD nVersion;
  DWORD dwFlags;
  BYTE iPixelType;
  BYTE cColorBits;
  BYTE cRedBits;
  BYTE cRedShift;
  BYTE cGreenBits;
  BYTE cGreenShift;
  BYTE cBlueBits;
  BYTE cBlueShift;
  BYTE cAlphaBits;
  BYTE cAlphaShift;
  BYTE cAccumBits;
  BYTE cAccumRedBits;
  BYTE cAccumGreenBits;
  BYTE cAccumBlueBits;
  BYTE cAccumAlphaBits;
  BYTE cDepthBits;
  BYTE cStencilBits;
  BYTE cAuxBuffers;
  BYTE iLayerType;
  BYTE bReserved;
  DWORD dwLayerMask;
  DWORD dwVisibleMask;
  DWORD dwDamageMask;
};

// These are the same values that Windows' headers give, so flags that callers combine mean the
// same thing on both builds.
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_OWNDC = 0x0020;
inline constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
inline constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
inline constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
inline constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
inline constexpr BYTE PFD_TYPE_RGBA = 0;
inline constexpr BYTE PFD_MAIN_PLANE = 0;
// This is a resource number passed as a pointer. LoadCursorA here ignores it and returns a fixed
// placeholder.
#define IDC_ARROW (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(32512)))
// The error codes the window calls leave for GetLastError.
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
// DestroyWindow leaves this code for a handle it does not know.
inline constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
// CreateWindowExA leaves this code when no registered class matches the name or atom.
inline constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
// UnregisterClassA leaves 1411 for an unknown class and 1412 while a window of that class still
// exists.
inline constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;
inline constexpr DWORD ERROR_CLASS_HAS_WINDOWS = 1412;

extern "C" {
// The last error is per thread, and a successful call does not clear it.
OSTRA_PLATFORM_API DWORD WINAPI GetLastError();
OSTRA_PLATFORM_API void WINAPI SetLastError(DWORD error);
OSTRA_PLATFORM_API HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);
OSTRA_PLATFORM_API HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR cursorName);
OSTRA_PLATFORM_API HGDIOBJ WINAPI GetStockObject(int object);
OSTRA_PLATFORM_API LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM w, LPARAM l);
// This returns 0 without setting a last error when: an injected failure is due, cbSize is wrong,
// the name is an atom or empty, a class with that name is already registered, or no atom is left.
OSTRA_PLATFORM_API ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* windowClass);
OSTRA_PLATFORM_API BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance);
// Only the class, title and size are kept, and the window is tied to the calling thread.
OSTRA_PLATFORM_API HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName,
                                               DWORD style, int x, int y, int width, int height,
                                               HWND parent, HMENU menu, HINSTANCE instance,
                                               LPVOID param);
// Only the thread that made a window may destroy it; a thread's windows go when it ends.
OSTRA_PLATFORM_API BOOL WINAPI DestroyWindow(HWND window);
// Handles are never reused, so a destroyed window's handle stays FALSE for good.
OSTRA_PLATFORM_API BOOL WINAPI IsWindow(HWND window);
// The handles are copied under the lock and the callback runs without it. A window destroyed
// meanwhile is still passed to the callback. The first FALSE from the callback stops the walk and
// is returned.
OSTRA_PLATFORM_API BOOL WINAPI EnumWindows(WNDENUMPROC callback, LPARAM parameter);
// At most size - 1 characters are copied, then a NUL. For example, class "ABCDE" with size 4 gives
// "ABC" and returns 3. An unknown window, a null buffer or a size of 0 or less returns 0.
OSTRA_PLATFORM_API int WINAPI GetClassNameA(HWND window, LPSTR className, int size);
// This is the kernel's thread id (gettid), the value stored as a window's creatorId.
OSTRA_PLATFORM_API DWORD WINAPI GetCurrentThreadId();
OSTRA_PLATFORM_API DWORD WINAPI GetCurrentProcessId();
// The thread that made `window` (0 for no window); the process's id goes to `processId`.
OSTRA_PLATFORM_API DWORD WINAPI GetWindowThreadProcessId(HWND window, DWORD* processId);
// Every call makes a new handle, even for the same window. The handle goes when its window is
// destroyed.
OSTRA_PLATFORM_API HDC WINAPI GetDC(HWND window);
// This returns 1 only when dc was obtained for this same window; otherwise it returns 0 and keeps
// the dc.
OSTRA_PLATFORM_API int WINAPI ReleaseDC(HWND window, HDC dc);
OSTRA_PLATFORM_API int WINAPI ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor);
OSTRA_PLATFORM_API BOOL WINAPI SetPixelFormat(HDC dc, int format,
                                              const PIXELFORMATDESCRIPTOR* descriptor);
OSTRA_PLATFORM_API HGLRC WINAPI wglCreateContext(HDC dc);
OSTRA_PLATFORM_API BOOL WINAPI wglMakeCurrent(HDC dc, HGLRC context);
OSTRA_PLATFORM_API BOOL WINAPI wglDeleteContext(HGLRC context);
OSTRA_PLATFORM_API HGLRC WINAPI wglGetCurrentContext();
OSTRA_PLATFORM_API HDC WINAPI wglGetCurrentDC();
OSTRA_PLATFORM_API PROC WINAPI wglGetProcAddress(LPCSTR name);
OSTRA_PLATFORM_API BOOL WINAPI wglShareLists(HGLRC first, HGLRC second);
OSTRA_PLATFORM_API HINSTANCE WINAPI ShellExecuteA(HWND window, LPCSTR operation, LPCSTR file,
                                                  LPCSTR parameters, LPCSTR directory,
                                                  int showCommand);
}

#endif

// The two WGL extension entry points, looked up with wglGetProcAddress.
using OstraWglGetExtensionsStringARB = const char*(WINAPI*)(HDC dc);
using OstraWglCreateContextAttribsARB = HGLRC(WINAPI*)(HDC dc, HGLRC shareContext,
                                                       const int* attributes);
// These are keys for the attribute array passed through OstraWglCreateContextAttribsARB. Each key
// is followed by its value, and the list ends with 0.
inline constexpr int OSTRA_WGL_CONTEXT_MAJOR_VERSION_ARB = 0x2091;
inline constexpr int OSTRA_WGL_CONTEXT_MINOR_VERSION_ARB = 0x2092;
