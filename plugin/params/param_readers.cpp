/*
 * Reads one parameter's value at the current time by checking out its record, converting it and
 * checking it back in. Each reader builds a Checkout, whose destructor checks the record in on
 * every path out. The reader then asks for the record by type with as(), or takes it as it is with
 * record() and switches on its type. Fixed-point values (16.16) are divided by 65536 to get
 * doubles. readLayer also uploads the chosen layer through uploadLayer, so it needs an OpenGL
 * context current.
 */
#include "plugin/params/param_readers.h"

#include <cstring>

#include "plugin/common/host_error.h"
#include "plugin/gpu/pixel_transfer.h"
#include "plugin/gpu/world_format.h"

namespace Kestrix::Bevel {
namespace {

// In 16.16 fixed point 1.0 is 65536, so an angle stored as 2949120 reads as 45.0 degrees.
constexpr double kFixedOne = 65536.0;

// A checked-out record, handed back to the host on every path out, a thrown upload included.
class Checkout {
 public:
  // A refused checkout keeps the setting as it was, but for the host's cancel and out-of-memory,
  // which end the frame with their own code.
  Checkout(PF_InData* in_data, PF_ParamIndex index) : in_data_(in_data) {
    // The record is zeroed before the host fills it. ok_ alone decides whether it is ever read.
    std::memset(&record_, 0, sizeof(record_));
    const PF_Err err =
        in_data->inter.checkout_param(in_data->effect_ref, index, in_data->current_time,
                                      in_data->time_step, in_data->time_scale, &record_);
    // Both codes are thrown before ok_ is set. Because the constructor throws, no destructor runs,
    // and there is nothing checked out to check in.
    if (err == PF_Interrupt_CANCEL || err == PF_Err_OUT_OF_MEMORY) throwHostError(err);
    ok_ = err == PF_Err_NONE;
  }
  ~Checkout() {
    // Only a successful checkout is checked in. A refused one must not be.
    if (ok_) in_data_->inter.checkin_param(in_data_->effect_ref, &record_);
  }
  Checkout(const Checkout&) = delete;
  Checkout& operator=(const Checkout&) = delete;

  // The record when the checkout succeeded and the parameter has the type asked for.
  const PF_ParamDef* as(PF_ParamType type) const {
    return ok_ && record_.param_type == type ? &record_ : nullptr;
  }
  // Any type is returned here, so readNumber can accept three kinds of slider and switch on the
  // type itself.
  const PF_ParamDef* record() const { return ok_ ? &record_ : nullptr; }

 private:
  PF_InData* in_data_;
  PF_ParamDef record_;
  bool ok_ = false;
};

}  // namespace

bool readNumber(PF_InData* in_data, PF_ParamIndex index, double* value) {
  const Checkout checkout(in_data, index);
  const PF_ParamDef* record = checkout.record();
  if (record == nullptr) return false;
  switch (record->param_type) {
    case PF_Param_SLIDER:
      *value = record->u.sd.value;
      return true;
    case PF_Param_FIX_SLIDER:
      // The whole part, rounding towards minus infinity, as the arithmetic shift does.
      *value = record->u.fd.value >> 16;
      // Bevel Height's default of 100 is stored as 6553600 and comes back as 100. A value of 1.75
      // (114688) comes back as 1.
      return true;
    case PF_Param_FLOAT_SLIDER:
      *value = record->u.fs_d.value;
      return true;
    default:
      return false;
  }
}

bool readPercent(PF_InData* in_data, PF_ParamIndex index, double* value) {
  double number = 0;
  if (!readNumber(in_data, index, &number)) return false;
  *value = number / 100.0;
  return true;
}

bool readAngle(PF_InData* in_data, PF_ParamIndex index, double* degrees) {
  const Checkout checkout(in_data, index);
  const PF_ParamDef* record = checkout.as(PF_Param_ANGLE);
  if (record == nullptr) return false;
  *degrees = record->u.ad.value / kFixedOne;
  return true;
}

bool readColor(PF_InData* in_data, PF_ParamIndex index, double (*rgba)[4]) {
  const Checkout checkout(in_data, index);
  const PF_ParamDef* record = checkout.as(PF_Param_COLOR);
  if (record == nullptr) return false;
  const PF_Pixel& pixel = record->u.cd.value;
  (*rgba)[0] = pixel.red / 255.0;
  (*rgba)[1] = pixel.green / 255.0;
  (*rgba)[2] = pixel.blue / 255.0;
  (*rgba)[3] = pixel.alpha / 255.0;
  return true;
}

bool readPoint(PF_InData* in_data, PF_ParamIndex index, double (*xy)[2]) {
  const Checkout checkout(in_data, index);
  const PF_ParamDef* record = checkout.as(PF_Param_POINT);
  if (record == nullptr) return false;
  (*xy)[0] = record->u.td.x_value / kFixedOne;
  (*xy)[1] = record->u.td.y_value / kFixedOne;
  return true;
}

bool readPopup(PF_InData* in_data, PF_ParamIndex index, int32_t* choice) {
  const Checkout checkout(in_data, index);
  const PF_ParamDef* record = checkout.as(PF_Param_POPUP);
  if (record == nullptr) return false;
  *choice = record->u.pd.value - 1;
  return true;
}

bool readLayer(PF_InData* in_data, PF_ParamIndex index, uint32_t* texture, double (*size)[2]) {
  const Checkout checkout(in_data, index);
  const PF_ParamDef* record = checkout.as(PF_Param_LAYER);
  if (record == nullptr) return false;
  // The record is copied because uploadLayer takes a non-const world while the checked-out record
  // is const.
  PF_LayerDef layer = record->u.ld;
  uploadLayer(in_data, &layer, renderWorldFormat(layer), texture, size);
  return true;
}

void uploadLayer(PF_InData* in_data, PF_LayerDef* layer, PF_PixelFormat format, uint32_t* texture,
                 double (*size)[2]) {
  // This covers no layer chosen, or a world without pixels. The size is zeroed too, so callers can
  // test either value.
  if (layer == nullptr || layer->data == nullptr) {
    *texture = 0;
    (*size)[0] = (*size)[1] = 0;
    return;
  }
  // These are out-parameters of uploadWorld. Only the texture and the layer's size are kept here.
  int64_t bytesPerPixel = 0;
  gl::GLenum pixelType = gl::GL_UNSIGNED_BYTE;
  float multiplier = 1.0f;
  *texture = uploadWorld(static_cast<uint32_t>(format), layer, in_data, &bytesPerPixel, &pixelType,
                         &multiplier);
  (*size)[0] = layer->width;
  (*size)[1] = layer->height;
}

}  // namespace Kestrix::Bevel
