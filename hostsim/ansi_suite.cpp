#include "hostsim/ansi_suite.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "hostsim/unserved.h"

namespace ostra::hostsim {
namespace {

// The callers pass no buffer size, so the host bounds the write by the size it assumes.
int ansiSprintf(A_char* buffer, const A_char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int written = std::vsnprintf(buffer, kAnsiBufferSize, format, arguments);
  va_end(arguments);
  return written;
}

A_char* ansiStrcpy(A_char* dest, const A_char* src) { return std::strcpy(dest, src); }

}  // namespace

const PF_ANSICallbacksSuite1& ansiSuite() {
  static const PF_ANSICallbacksSuite1 suite = [] {
    PF_ANSICallbacksSuite1 served{};
    served.sprintf = ansiSprintf;
    return withTraps(served);
  }();
  return suite;
}

PF_ANSICallbacks ansiCallbacks() {
  PF_ANSICallbacks callbacks{};
  callbacks.sprintf = ansiSprintf;
  callbacks.strcpy = ansiStrcpy;
  return callbacks;
}

}  // namespace ostra::hostsim
