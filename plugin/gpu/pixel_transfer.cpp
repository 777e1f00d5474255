#include "plugin/gpu/pixel_transfer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "AE_EffectCBSuites.h"
#include "DrawbotSuite.h"
#include "plugin/common/host_error.h"
#include "plugin/common/suite_scope.h"
#include "plugin/gpu/deep_upload.h"
#include "plugin/gpu/gl_checks.h"
#include "plugin/gpu/gl_objects.h"
#include "plugin/gpu/size_limits.h"
#include "plugin/gpu/texture_filters.h"
#include "plugin/gpu/world_format.h"
#include "plugin/gpu/world_pixels.h"

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

const WorldFormat& knownFormat(uint32_t code) {
  const WorldFormat* format = findWorldFormat(code);
  if (format == nullptr) throwHostError(PF_Err_BAD_CALLBACK_PARAM);
  return *format;
}

// Hands a locked host handle back on every way out.
class LockedHandle {
 public:
  LockedHandle(const PF_HandleSuite1& suite, PF_Handle handle) : suite_(suite), handle_(handle) {
    data_ = static_cast<uint8_t*>(suite_.host_lock_handle(handle_));
  }
  ~LockedHandle() {
    suite_.host_unlock_handle(handle_);
    suite_.host_dispose_handle(handle_);
  }
  LockedHandle(const LockedHandle&) = delete;
  LockedHandle& operator=(const LockedHandle&) = delete;
  uint8_t* data() const { return data_; }

 private:
  const PF_HandleSuite1& suite_;
  PF_Handle handle_;
  uint8_t* data_ = nullptr;
};

}  // namespace

GLenum uploadFormat(uint32_t formatCode, bool filteredByDriver) {
  // 8-bit rows the passes read texel by texel (at the texels' centres, or filtering between them
  // in float themselves) go in as they are: the texture reads the same k / 255 a float one holds,
  // at a quarter of the memory, and the upload is a copy instead of a conversion. Sampled through
  // the driver's linear filter, 8-bit texels are weighed in a few bits on llvmpipe (measured: up
  // to 141 levels off at an edge at Quality Medium), so those are floats, as deeper worlds are
  // (deep_upload.h).
  const bool eightBit = knownFormat(formatCode).code == PF_PixelFormat_ARGB32;
  return eightBit && !filteredByDriver ? GL_RGBA8 : GL_RGBA32F;
}

GLuint uploadWorld(uint32_t formatCode, PF_LayerDef* world, PF_InData* in_data,
                   int64_t* bytesPerPixel, GLenum* pixelType, float* multiplier, GLuint into,
                   const PixelRect* part, int32_t atX, int32_t atY) {
  const WorldFormat& format = knownFormat(formatCode);
  if (!world || !readableWorld(world, format)) throwHostError(PF_Err_BAD_CALLBACK_PARAM);
  // A Map Layer larger than the driver's largest texture cannot be sampled at all. A layer goes
  // into the frame's texture, sized for the part that fits.
  if (into == 0 && !fitsTexture(world->width, world->height)) {
    throwHostFault(PF_Err_OUT_OF_MEMORY, "The Map Layer is " + std::to_string(world->width) +
                                             " x " + std::to_string(world->height) +
                                             " pixels; this GPU holds at most " +
                                             std::to_string(largestTexture()) + " pixels a side.");
  }
  const PixelRect whole{0, 0, world->width, world->height};
  const PixelRect area = part != nullptr ? *part : whole;
  if (area.x0 < 0 || area.y0 < 0 || area.x1 > world->width || area.y1 > world->height ||
      area.x1 < area.x0 || area.y1 < area.y0) {
    throwHostError(PF_Err_BAD_CALLBACK_PARAM);
  }
  const WorldPixels pixels(in_data, format);
  const uint8_t* worldBase = pixels.base(world);
  if (!worldBase && world->width > 0 && world->height > 0) {
    throwHostError(PF_Err_BAD_CALLBACK_PARAM);
  }
  const WorldPart uploaded = partOf(*world, worldBase, area, format.bytesPerPixel);
  const PF_LayerDef& view = uploaded.world;
  const uint8_t* base = uploaded.base;
  const bool inPlace = format.code == PF_PixelFormat_ARGB32;
  std::unique_ptr<float[]> staging;
  if (!inPlace) staging = deepStaging(view);

  // A texture made here is owned here until the caller takes it, a failure's way out included.
  GlTexture made;
  GLuint texture = into;
  const double pixelCount = static_cast<double>(view.width) * view.height;
  if (texture == 0) {
    made = newTexture();
    texture = made.get();
    glBindTexture(GL_TEXTURE_2D, texture);
    setLinearClampedFilters();
    const GLenum internalFormat = uploadFormat(formatCode, true);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), view.width, view.height, 0,
                 GL_RGBA, GL_FLOAT, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    checkAllocation("the Map Layer's texture", pixelCount * texelBytes(internalFormat));
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  *multiplier = format.multiplier;
  *pixelType = format.pixelType;
  *bytesPerPixel = format.bytesPerPixel;
  if (base && inPlace) {
    glPixelStorei(GL_UNPACK_ROW_LENGTH, world->rowbytes / 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, atX, atY, view.width, view.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    base);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  } else if (base) {
    uploadDeepRows(view, base, format, staging.get(), atX, atY);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  checkTransfer(into == 0 ? "the Map Layer's pixels" : "the layer's pixels",
                pixelCount * static_cast<double>(format.bytesPerPixel));
  made.release();
  return texture;
}

void copyToOutput(const PixelRect& from, int32_t atX, int32_t atY, PF_LayerDef* outputWorld,
                  PF_InData* in_data, uint32_t formatCode, int64_t bytesPerPixel, GLenum pixelType,
                  bool clearRest, const std::vector<PixelRect>* only) {
  SuiteScope<PF_HandleSuite1> handles(in_data, kPFHandleSuite, kPFHandleSuiteVersion1);
  const WorldFormat& format = knownFormat(formatCode);
  // Values from another format's upload would size the buffer for other pixels than are read.
  if (bytesPerPixel != format.bytesPerPixel || pixelType != format.pixelType) {
    throwHostError(PF_Err_BAD_CALLBACK_PARAM);
  }
  if (!outputWorld || !rowsHoldPixels(outputWorld, format)) {
    throwHostError(PF_Err_BAD_CALLBACK_PARAM);
  }
  const WorldPixels pixels(in_data, format);
  uint8_t* base = pixels.base(outputWorld);
  if (!base && outputWorld->width > 0 && outputWorld->height > 0) {
    throwHostError(PF_Err_BAD_CALLBACK_PARAM);
  }
  const size_t pixelBytes = static_cast<size_t>(bytesPerPixel);
  const auto rowAt = [&](int64_t row) {
    return base + static_cast<size_t>(row) * static_cast<size_t>(outputWorld->rowbytes);
  };
  // The pixels of `rect` (the frame's) land at the world's (x, y) onwards; only what lies in the
  // world is read back and written, so that a world of another size is never written or read
  // past its end. The world's rectangle written.
  const auto placed = [&](const PixelRect& rect) {
    const int64_t x = static_cast<int64_t>(atX) + (rect.x0 - from.x0);
    const int64_t y = static_cast<int64_t>(atY) + (rect.y0 - from.y0);
    const int64_t width = outputWorld->width;
    const int64_t height = outputWorld->height;
    const int64_t left = std::clamp<int64_t>(x, 0, width);
    const int64_t top = std::clamp<int64_t>(y, 0, height);
    const int64_t right = std::clamp<int64_t>(x + (rect.x1 - rect.x0), left, width);
    const int64_t bottom = std::clamp<int64_t>(y + (rect.y1 - rect.y0), top, height);
    return std::array<int64_t, 6>{left, top, right, bottom, left - x, top - y};
  };
  const auto zero = [&](const std::array<int64_t, 6>& area) {
    const size_t bytes = static_cast<size_t>(area[2] - area[0]) * pixelBytes;
    for (int64_t row = area[1]; row < area[3] && bytes > 0; ++row) {
      std::memset(rowAt(row) + static_cast<size_t>(area[0]) * pixelBytes, 0, bytes);
    }
  };
  const std::array<int64_t, 6> whole = placed(from);
  const int64_t worldWidth = outputWorld->width;
  const int64_t worldHeight = outputWorld->height;
  if (clearRest) {
    // Around what `from` writes, each byte once.
    zero({0, 0, worldWidth, whole[1], 0, 0});
    zero({0, whole[3], worldWidth, worldHeight, 0, 0});
    zero({0, whole[1], whole[0], whole[3], 0, 0});
    zero({whole[2], whole[1], worldWidth, whole[3], 0, 0});
  }
  if (only != nullptr) zero(whole);
  const std::vector<PixelRect> all{from};
  const std::vector<PixelRect>& read = only != nullptr ? *only : all;
  // One buffer for every rectangle, as large as the largest.
  int64_t largest = 0;
  for (const PixelRect& rect : read) {
    const std::array<int64_t, 6> area = placed(intersection(rect, from));
    largest = std::max(largest, (area[2] - area[0]) * (area[3] - area[1]));
  }
  if (largest == 0) return;
  PF_Handle handle = handles->host_new_handle(static_cast<A_u_longlong>(largest * bytesPerPixel));
  if (!handle) throwHostError(PF_Err_OUT_OF_MEMORY);
  LockedHandle buffer(handles.get(), handle);
  if (!buffer.data()) throwHostError(PF_Err_OUT_OF_MEMORY);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  for (const PixelRect& rect : read) {
    const PixelRect inside = intersection(rect, from);
    const std::array<int64_t, 6> area = placed(inside);
    const int32_t width = static_cast<int32_t>(area[2] - area[0]);
    const int32_t height = static_cast<int32_t>(area[3] - area[1]);
    if (width <= 0 || height <= 0) continue;
    const size_t rowBytes = static_cast<size_t>(width) * pixelBytes;
    glReadPixels(inside.x0 + static_cast<int32_t>(area[4]),
                 inside.y0 + static_cast<int32_t>(area[5]), width, height, GL_RGBA, pixelType,
                 buffer.data());
    checkTransfer("the frame's read-back", static_cast<double>(rowBytes) * height);
    for (int32_t i = 0; i < height; ++i) {
      std::memcpy(rowAt(area[1] + i) + static_cast<size_t>(area[0]) * pixelBytes,
                  buffer.data() + static_cast<size_t>(i) * rowBytes, rowBytes);
    }
  }
}

}  // namespace Kestrix::Bevel
