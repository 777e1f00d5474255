/*
 * Loads an effect's shared library the way a host would, then hands back its entry point and its
 * PiPL bytes. The constructor throws ModuleError when loading fails, so a constructed Module
 * always holds a non-null handle. The destructor releases that handle, and copying is deleted so
 * only one object ever releases it. entryPoint reads from the handle and piplBytes from the handle
 * or the kept path; each throws ModuleError when what it seeks cannot be found.
 */
#include "hostsim/module.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace ostra::hostsim {
namespace {

#if defined(_WIN32)
constexpr WORD kPiplId = 16000;
constexpr WORD kPiplLanguage = 1033;  // English (United States)

// Windows reports the failure only as a numeric code, so the message carries just that number.
std::string lastError() { return "error " + std::to_string(GetLastError()); }
#else
std::string lastError() {
  // dlerror returns the text of the latest dl failure; null means none has been recorded since it
  // was last read.
  const char* message = dlerror();
  return message != nullptr ? message : "unknown error";
}
#endif

}  // namespace

Module::Module(const std::string& path) : path_(path) {
#if defined(_WIN32)
  handle_ = LoadLibraryA(path.c_str());
#else
  // RTLD_LOCAL keeps two modules' symbols apart, as separate DLLs are on Windows.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
  if (handle_ == nullptr) throw ModuleError("cannot load module " + path + ": " + lastError());
}

Module::~Module() {
#if defined(_WIN32)
  FreeLibrary(static_cast<HMODULE>(handle_));
#else
  dlclose(handle_);
#endif
}

PF_FilterProc Module::entryPoint(const std::string& name) const {
#if defined(_WIN32)
  FARPROC symbol = GetProcAddress(static_cast<HMODULE>(handle_), name.c_str());
  auto entry = reinterpret_cast<PF_FilterProc>(reinterpret_cast<void (*)()>(symbol));
#else
  // Discards any dl error left pending by earlier calls before the symbol is looked up.
  dlerror();
  auto entry = reinterpret_cast<PF_FilterProc>(dlsym(handle_, name.c_str()));
#endif
  if (entry == nullptr) throw ModuleError("module " + path_ + " does not export " + name);
  return entry;
}

std::vector<uint8_t> Module::piplBytes() const {
#if defined(_WIN32)
  HMODULE module = static_cast<HMODULE>(handle_);
  HRSRC resource = FindResourceExA(module, "PIPL", MAKEINTRESOURCEA(kPiplId), kPiplLanguage);
  HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
  const auto* bytes =
      loaded != nullptr ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
  if (bytes == nullptr) {
    throw ModuleError("cannot read the PiPL of module " + path_ + ": no PIPL resource 16000");
  }
  // The range constructor copies the resource's bytes, so the returned vector does not depend on
  // the locked resource.
  return {bytes, bytes + SizeofResource(module, resource)};
#else
  // For a module named plugin.so this reads plugin.pipl in the same directory.
  const std::filesystem::path file = std::filesystem::path(path_).replace_extension(".pipl");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ModuleError("cannot read the PiPL beside the module: " + file.string());
  // Reads the whole file as it is; an empty file yields an empty vector without an error.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
#endif
}

}  // namespace ostra::hostsim
