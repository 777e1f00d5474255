// The least host a unit test of the transfer code needs: get_pixel_data8 and 16, the Pixel Data
// Suite for float worlds, and a Handle Suite with real allocations, which a test can refuse or
// make return null.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

#include "AE_EffectCBSuites.h"
#include "DrawbotSuite.h"

namespace ostra::test {

class FakeHost {
 public:
  FakeHost() {
    instance() = this;
    basic_.AcquireSuite = &acquire;
    basic_.ReleaseSuite = &release;
    utils_.get_pixel_data8 = &pixelData<PF_Pixel8>;
    utils_.get_pixel_data16 = &pixelData<PF_Pixel16>;
    pixelDataSuite_.get_pixel_data_float = &pixelData<PF_PixelFloat>;
    in_.utils = &utils_;
    in_.pica_basicP = &basic_;
    handles_.host_new_handle = &newHandle;
    handles_.host_lock_handle = [](PF_Handle h) -> void* { return *h; };
    handles_.host_unlock_handle = [](PF_Handle) {};
    handles_.host_dispose_handle = [](PF_Handle h) {
      std::free(*h);
      delete h;
      --instance()->liveHandles;
    };
  }
  ~FakeHost() { instance() = nullptr; }
  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  PF_InData* inData() { return &in_; }

  bool refuseHandleSuite = false;
  bool nullHandles = false;
  int liveHandles = 0;
  int outstandingSuites = 0;

 private:
  static FakeHost*& instance() {
    static FakeHost* current = nullptr;
    return current;
  }
  static SPErr acquire(const char* name, int32_t version, const void** suite) {
    FakeHost* self = instance();
    if (std::string(name) == kPFHandleSuite && version == kPFHandleSuiteVersion1 &&
        !self->refuseHandleSuite) {
      *suite = &self->handles_;
    } else if (std::string(name) == kPFPixelDataSuite && version == kPFPixelDataSuiteVersion1) {
      *suite = &self->pixelDataSuite_;
    } else {
      return 1;
    }
    ++self->outstandingSuites;
    return 0;
  }
  static SPErr release(const char*, int32_t) {
    --instance()->outstandingSuites;
    return 0;
  }
  static PF_Handle newHandle(A_u_longlong size) {
    FakeHost* self = instance();
    if (self->nullHandles) return nullptr;
    ++self->liveHandles;
    return new void*(std::calloc(1, size ? size : 1));
  }
  template <typename Pixel>
  static PF_Err pixelData(PF_EffectWorld* world, PF_PixelPtr, Pixel** out) {
    *out = reinterpret_cast<Pixel*>(world->data);
    return PF_Err_NONE;
  }

  PF_InData in_{};
  PF_UtilCallbacks utils_{};
  SPBasicSuite basic_{};
  PF_HandleSuite1 handles_{};
  PF_PixelDataSuite1 pixelDataSuite_{};
};

// A world with padded rows whose padding holds a sentinel byte: 8-bit through pixel(), or of
// wider channels (16-bit or float) through put() and get().
struct PaddedWorld {
  PaddedWorld(int w, int h, int rowbytes) : bytes(static_cast<size_t>(rowbytes * h), 0xAB) {
    std::memset(&def, 0, sizeof def);
    def.width = w;
    def.height = h;
    def.rowbytes = rowbytes;
    def.data = reinterpret_cast<PF_Pixel*>(bytes.data());
  }
  uint8_t* pixel(int x, int y) { return bytes.data() + y * def.rowbytes + x * 4; }
  // Channel c (0 alpha, 1 red, 2 green, 3 blue) of pixel (x, y), channels of type Channel.
  template <typename Channel>
  void put(int x, int y, int c, Channel value) {
    std::memcpy(bytes.data() + offset<Channel>(x, y, c), &value, sizeof value);
  }
  template <typename Channel>
  Channel get(int x, int y, int c) const {
    Channel value;
    std::memcpy(&value, bytes.data() + offset<Channel>(x, y, c), sizeof value);
    return value;
  }
  template <typename Channel>
  size_t offset(int x, int y, int c) const {
    return static_cast<size_t>(y * def.rowbytes) +
           (static_cast<size_t>(x) * 4 + c) * sizeof(Channel);
  }
  std::basic_string<uint8_t> bytes;
  PF_LayerDef def;
};

}  // namespace ostra::test
