/*
 * Tells an effect where a world's pixels are for a requested depth, and lets a test arrange a
 * one-shot failure. The 8-bit, 16-bit and float functions all go through serveTyped. serveTyped
 * first asks the current Host's callback faults, then the Host's PixelDataService, and casts the
 * untyped result to the caller's pixel type. The service counts every call and compares the
 * world's format with the depth asked for.
 */
#include "hostsim/pixel_data.h"

#include "hostsim/current_host.h"
#include "hostsim/host.h"
#include "hostsim/unserved.h"
#include "hostsim/world.h"

namespace ostra::hostsim {

PF_Err PixelDataService::serve(PF_EffectWorld* world, PF_PixelPtr pixels, PF_PixelFormat format,
                               void** out) {
  std::lock_guard lock(mutex_);
  ++calls_;
  // out is nulled first, so every refused or failed call leaves a null pointer behind.
  if (out != nullptr) *out = nullptr;
  if (world == nullptr || out == nullptr || worldFormat(*world) != format) {
    return PF_Err_BAD_CALLBACK_PARAM;
  }
  // untilFailure_ counts the successes still allowed; at 0 this call fails and disarms to -1, and
  // -1 never fires. For example, failAfter(2, err) lets two calls through and fails the third.
  if (untilFailure_ == 0) {
    untilFailure_ = -1;
    return failure_;
  }
  if (untilFailure_ > 0) --untilFailure_;
  *out = pixels != nullptr ? static_cast<void*>(pixels) : static_cast<void*>(world->data);
  return PF_Err_NONE;
}

void PixelDataService::failAfter(int succeeding, PF_Err err) {
  std::lock_guard lock(mutex_);
  // A negative count is treated as 0, which fails the very next call that would succeed.
  untilFailure_ = succeeding < 0 ? 0 : succeeding;
  failure_ = err;
}

int PixelDataService::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

namespace {

template <typename Pixel>
PF_Err serveTyped(PF_EffectWorld* world, PF_PixelPtr pixels, PF_PixelFormat format, Pixel** out) {
  // Cleared before the Host lookup, so out is null even when no Host exists.
  if (out != nullptr) *out = nullptr;
  return detail::withCurrentHost(PF_Err_INVALID_CALLBACK, [&](Host& host) {
    // A fault injected for "pixel data" returns before the service is reached, so the service's
    // call count does not include it.
    if (const PF_Err refused = host.callbackFaults().next("pixel data")) {
      if (out != nullptr) *out = nullptr;
      return refused;
    }
    void* base = nullptr;
    // A null out is passed on as null, so the service reports the bad parameter itself.
    const PF_Err err = host.pixelData().serve(world, pixels, format, out ? &base : nullptr);
    if (out != nullptr) *out = static_cast<Pixel*>(base);
    return err;
  });
}

PF_Err getPixelDataFloat(PF_EffectWorld* world, PF_PixelPtr pixels, PF_PixelFloat** out) {
  return serveTyped(world, pixels, PF_PixelFormat_ARGB128, out);
}

}  // namespace

PF_Err getPixelData8(PF_EffectWorld* world, PF_PixelPtr pixels, PF_Pixel8** out) {
  return serveTyped(world, pixels, PF_PixelFormat_ARGB32, out);
}

PF_Err getPixelData16(PF_EffectWorld* world, PF_PixelPtr pixels, PF_Pixel16** out) {
  return serveTyped(world, pixels, PF_PixelFormat_ARGB64, out);
}

const PF_PixelDataSuite1& pixelDataSuite() {
  static const PF_PixelDataSuite1 suite = [] {
    PF_PixelDataSuite1 served{};
    served.get_pixel_data8 = getPixelData8;
    served.get_pixel_data16 = getPixelData16;
    served.get_pixel_data_float = getPixelDataFloat;
    return withTraps(served);
  }();
  return suite;
}

}  // namespace ostra::hostsim
