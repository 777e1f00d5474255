// The host's answer to "where are this world's pixels": utils->get_pixel_data8 and
// get_pixel_data16, and "PF Pixel Data Suite" v1 with the float one besides, each only for a
// world of its own depth, with a failure a test can arrange.
#pragma once

#include <mutex>

#include "AE_Effect.h"
#include "AE_EffectCB.h"
#include "AE_EffectCBSuites.h"

namespace ostra::hostsim {

// Safe to use from any thread: renders may come from several.
class PixelDataService {
 public:
  // A null world or out pointer, or a world of another format than `format`, gives
  // PF_Err_BAD_CALLBACK_PARAM. Otherwise *out is `pixels` when given (a pointer into the world,
  // handed back typed) or else the world's data.
  PF_Err serve(PF_EffectWorld* world, PF_PixelPtr pixels, PF_PixelFormat format, void** out);

  // After `succeeding` more calls that would succeed, the next one returns `err` with *out null;
  // the calls after it succeed again.
  void failAfter(int succeeding, PF_Err err);
  // Calls served so far, failed ones included.
  int calls() const;

 private:
  mutable std::mutex mutex_;
  int calls_ = 0;
  int untilFailure_ = -1;  // none armed
  PF_Err failure_ = PF_Err_NONE;
};

// The functions placed in PF_UtilCallbacks: each serves through the current Host's service, or
// returns PF_Err_INVALID_CALLBACK once no Host lives.
PF_Err getPixelData8(PF_EffectWorld* world, PF_PixelPtr pixels, PF_Pixel8** out);
PF_Err getPixelData16(PF_EffectWorld* world, PF_PixelPtr pixels, PF_Pixel16** out);

// "PF Pixel Data Suite" v1: the three depths through the same service.
const PF_PixelDataSuite1& pixelDataSuite();

}  // namespace ostra::hostsim
