#include "hostsim/unserved.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace ostra::hostsim {
namespace {

[[noreturn]] void abortOnUnservedSlot(const char* table, std::size_t offset) {
  std::fprintf(stderr,
               "host simulator: the module called %s at offset %zu, a slot this host does not "
               "serve\n",
               table, offset);
  std::abort();
}

std::atomic<UnservedSlotHandler> handler{abortOnUnservedSlot};

}  // namespace

UnservedSlotHandler setUnservedSlotHandler(UnservedSlotHandler next) {
  return handler.exchange(next != nullptr ? next : abortOnUnservedSlot);
}

namespace detail {

void reportUnservedSlot(const char* table, std::size_t offset) {
  handler.load()(table, offset);
  // A handler that returned has nothing to return to the module either.
  abortOnUnservedSlot(table, offset);
}

}  // namespace detail
}  // namespace ostra::hostsim
