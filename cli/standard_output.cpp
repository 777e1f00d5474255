/*
 * Keeps module output off quellon's standard output. The constructor saves descriptor 1 in a C
 * stream behind FileBuffer, then points descriptor 1 at standard error. silenceModule later points
 * it at the null device, and the destructor puts the saved one back. If saving fails, nothing
 * moves.
 */
#include "standard_output.h"

#include <fcntl.h>

#include <iostream>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace ostra::cli {
namespace {

constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// The C runtime's descriptor calls: POSIX names on Linux, the underscored ones on Windows.
#if defined(_WIN32)
int duplicate(int fd) { return _dup(fd); }
int duplicateOnto(int fd, int target) { return _dup2(fd, target); }
int closeDescriptor(int fd) { return _close(fd); }
std::FILE* openStream(int fd) { return _fdopen(fd, "w"); }
int descriptorOf(std::FILE* file) { return _fileno(file); }
int openNullDevice() { return _open("NUL", _O_WRONLY); }
bool terminal(int fd) { return _isatty(fd) != 0; }
#else
int duplicate(int fd) { return dup(fd); }
int duplicateOnto(int fd, int target) { return dup2(fd, target); }
int closeDescriptor(int fd) { return close(fd); }
std::FILE* openStream(int fd) { return fdopen(fd, "w"); }
int descriptorOf(std::FILE* file) { return fileno(file); }
int openNullDevice() { return open("/dev/null", O_WRONLY); }
bool terminal(int fd) { return isatty(fd) != 0; }
#endif

}  // namespace

StandardOutput::FileBuffer::int_type StandardOutput::FileBuffer::overflow(int_type c) {
  // EOF is not a character to write; not_eof turns it into a success result.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  return std::fputc(c, file_) == EOF ? traits_type::eof() : c;
}

std::streamsize StandardOutput::FileBuffer::xsputn(const char* text, std::streamsize count) {
  return static_cast<std::streamsize>(std::fwrite(text, 1, static_cast<std::size_t>(count), file_));
}

int StandardOutput::FileBuffer::sync() { return std::fflush(file_) == 0 ? 0 : -1; }

StandardOutput::StandardOutput() : fallback_(std::cout) {
  // Flushes anything buffered for the old target before descriptor 1 moves.
  std::fflush(stdout);
  const int copy = duplicate(kStandardOutput);
  if (copy < 0) return;
  own_ = openStream(copy);
  if (own_ == nullptr) {
    closeDescriptor(copy);
    return;
  }
  buffer_.attach(own_);
  // From here on, writes to descriptor 1 reach standard error, while out() reaches the saved
  // original.
  duplicateOnto(kStandardError, kStandardOutput);
  // The module's lines reach standard error at once, in order with quellon's own messages.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
}

StandardOutput::~StandardOutput() {
  if (own_ == nullptr) return;
  ownStream_.flush();
  std::fflush(own_);
  std::fflush(stdout);
  // The original target returns to descriptor 1 before fclose closes the copy.
  duplicateOnto(descriptorOf(own_), kStandardOutput);
  std::fclose(own_);
}

void StandardOutput::silenceModule() {
  if (own_ == nullptr) return;
  const int nowhere = openNullDevice();
  if (nowhere < 0) return;
  std::fflush(stdout);
  duplicateOnto(nowhere, kStandardOutput);
  // dup2 gave descriptor 1 its own copy, so the opened descriptor can be closed.
  closeDescriptor(nowhere);
}

bool standardErrorIsTerminal() { return terminal(kStandardError); }

}  // namespace ostra::cli
