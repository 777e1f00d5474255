/*
 * Implements the SPBasicSuite. Acquire and release go to the current Host's suite registry, and
 * without a Host both return kSuiteUnavailable. Each acquire is counted by the Host's
 * CallbackFaults, so a test can make it refuse. Memory blocks come straight from malloc, realloc
 * and free.
 */
#include "hostsim/basic_suite.h"

#include <cstdlib>
#include <cstring>

#include "hostsim/current_host.h"
#include "hostsim/host.h"
#include "hostsim/suite_registry.h"

namespace ostra::hostsim {
namespace {

SPErr acquireSuite(const char* name, int32_t version, const void** suite) {
  // Cleared first so the caller also sees null when no Host exists and the lambda never runs.
  if (suite != nullptr) *suite = nullptr;
  return detail::withCurrentHost(kSuiteUnavailable, [&](Host& host) {
    if (host.callbackFaults().next("AcquireSuite") != PF_Err_NONE) {
      if (suite != nullptr) *suite = nullptr;
      return kSuiteUnavailable;
    }
    return host.suiteRegistry().acquire(name, version, suite);
  });
}

SPErr releaseSuite(const char* name, int32_t version) {
  return detail::withCurrentHost(
      kSuiteUnavailable, [&](Host& host) { return host.suiteRegistry().release(name, version); });
}

int32_t isEqual(const char* token1, const char* token2) {
  // Two nulls count as equal; a null against a string counts as unequal.
  if (token1 == nullptr || token2 == nullptr) return token1 == token2;
  return std::strcmp(token1, token2) == 0;
}

constexpr SPErr kNoMemory = PF_Err_OUT_OF_MEMORY;

SPErr allocateBlock(size_t size, void** block) {
  if (block == nullptr) return kSuiteUnavailable;
  *block = std::malloc(size);
  // malloc(0) may return null, and that still counts as success.
  return *block != nullptr || size == 0 ? 0 : kNoMemory;
}

SPErr freeBlock(void* block) {
  std::free(block);
  return 0;
}

SPErr reallocateBlock(void* block, size_t newSize, void** newBlock) {
  if (newBlock == nullptr) return kSuiteUnavailable;
  void* grown = std::realloc(block, newSize);
  // A null result for size zero counts as success. On a real failure `*newBlock` is left
  // untouched, and the old block stays valid for the caller.
  if (grown == nullptr && newSize != 0) return kNoMemory;
  *newBlock = grown;
  return 0;
}

SPErr undefined() { return kSuiteUnavailable; }

constexpr SPBasicSuite kBasicSuite{acquireSuite, releaseSuite,    isEqual,  allocateBlock,
                                   freeBlock,    reallocateBlock, undefined};

}  // namespace

const SPBasicSuite& basicSuite() { return kBasicSuite; }

}  // namespace ostra::hostsim
