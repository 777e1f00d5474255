/*
 * Keeps the parameters an effect declares and the values set for them, and rebuilds PF_ParamDef
 * records from them at any time. The constructor creates entry 0 for the input layer, and add only
 * appends after it, so declared parameters start at index 1. setValue and addKeyframe store values
 * in user units. valueAtLocked resolves them for a time, and recordAtLocked converts them into the
 * record's own fields. Every public method takes the one mutex; the Locked helpers expect it to be
 * held already, which is why arrayAt and checkout call them instead of the public forms.
 */
#include "hostsim/param_store.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace ostra::hostsim {
namespace {

// Only the types listed here pass add; any other gives PF_Err_UNRECOGNIZED_PARAM_TYPE.
bool knownType(PF_ParamType type) {
  switch (type) {
    case PF_Param_LAYER:
    case PF_Param_SLIDER:
    case PF_Param_FIX_SLIDER:
    case PF_Param_ANGLE:
    case PF_Param_CHECKBOX:
    case PF_Param_COLOR:
    case PF_Param_POINT:
    case PF_Param_POPUP:
    case PF_Param_NO_DATA:
    case PF_Param_FLOAT_SLIDER:
    case PF_Param_GROUP_START:
    case PF_Param_GROUP_END:
      return true;
    default:
      return false;
  }
}

// Values a record cannot hold are clamped to what it can, as a host's value fields are.
A_long toLong(double value) {
  // NaN has no integer to become, so it gives 0; std::round takes 2.5 to 3, and anything beyond
  // the A_long range lands on its nearest limit.
  if (std::isnan(value)) return 0;
  const double lo = std::numeric_limits<A_long>::min();
  const double hi = std::numeric_limits<A_long>::max();
  return static_cast<A_long>(std::clamp(std::round(value), lo, hi));
}

// Scales into 16.16 fixed point before rounding: 1.5 becomes 98304.
PF_Fixed toFixed(double value) { return toLong(value * 65536.0); }

// Colour channels round and then clamp, so 255.6 gives 255 and -3 gives 0.
A_u_char toByte(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<A_u_char>(std::clamp(std::round(value), 0.0, 255.0));
}

// Types whose keyframes blend between neighbours; every other type holds the earlier keyframe's
// value until the next one.
bool interpolates(PF_ParamType type) {
  switch (type) {
    case PF_Param_SLIDER:
    case PF_Param_FIX_SLIDER:
    case PF_Param_FLOAT_SLIDER:
    case PF_Param_ANGLE:
    case PF_Param_COLOR:
    case PF_Param_POINT:
      return true;
    default:
      return false;
  }
}

// Splits on every '|' and keeps empty pieces: "A|B" gives two names, "A||B" three, and an empty
// string one empty name. This is the count that add compares with num_choices.
std::vector<std::string> splitChoices(const std::string& names) {
  std::vector<std::string> out;
  std::string::size_type start = 0;
  while (true) {
    const auto bar = names.find('|', start);
    out.push_back(names.substr(start, bar - start));
    if (bar == std::string::npos) return out;
    start = bar + 1;
  }
}

// Compares byte by byte, ignoring case; the unsigned char cast keeps tolower defined for bytes
// above 127.
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// Reserves index 0 for the input layer with an all-zero record, so the first add must use index 1
// or -1.
ParamStore::ParamStore() {
  Entry input{};
  std::memset(&input.def, 0, sizeof(input.def));
  input.def.param_type = PF_Param_LAYER;
  entries_.push_back(input);
}

PF_Err ParamStore::add(PF_ParamIndex index, const PF_ParamDef& def) {
  std::lock_guard lock(mutex_);
  ++addCalls_;
  // An armed failure fires once, on the exact call number set by failAddParam, and then disarms;
  // that call is still counted, and nothing is stored.
  if (failAddAt_ != 0 && addCalls_ == failAddAt_) {
    failAddAt_ = 0;
    return failAddErr_;
  }
  // -1 appends; any other index must equal the current size, so out-of-order or repeated indices
  // are refused.
  if (index != -1 && index != static_cast<PF_ParamIndex>(entries_.size())) {
    return PF_Err_INVALID_INDEX;
  }
  if (!knownType(def.param_type)) return PF_Err_UNRECOGNIZED_PARAM_TYPE;
  // The name is later read as a C string, so a terminator must lie somewhere inside the array.
  if (std::memchr(def.name, '\0', sizeof(def.name)) == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  // Counting open groups this way keeps group ends from ever outnumbering group starts.
  if (def.param_type == PF_Param_GROUP_END && openGroups_ == 0) return PF_Err_BAD_CALLBACK_PARAM;

  Entry added{};
  added.def = def;
  if (def.param_type == PF_Param_POPUP) {
    const PF_PopupDef& popup = def.u.pd;
    // The choice text is copied into the entry, so the caller's buffer need not outlive the call.
    // For example, "Low|High" is accepted with num_choices 2 and a dephault of 1 or 2, but refused
    // with a dephault of 3.
    if (popup.u.namesptr == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
    added.choices = popup.u.namesptr;
    const auto count = static_cast<A_long>(splitChoices(added.choices).size());
    if (popup.num_choices != count || popup.dephault < 1 || popup.dephault > count) {
      return PF_Err_BAD_CALLBACK_PARAM;
    }
  }
  // The group depth changes only after every check has passed, so a refused declaration leaves it
  // as it was.
  if (def.param_type == PF_Param_GROUP_START) ++openGroups_;
  if (def.param_type == PF_Param_GROUP_END) --openGroups_;
  entries_.push_back(std::move(added));
  // namesptr is repointed only after the move into the deque, because moving a short string can
  // move its characters.
  Entry& kept = entries_.back();
  if (kept.def.param_type == PF_Param_POPUP) kept.def.u.pd.u.namesptr = kept.choices.c_str();
  return PF_Err_NONE;
}

void ParamStore::failAddParam(int nth, PF_Err err) {
  std::lock_guard lock(mutex_);
  // Counts from the adds made so far: after 3 adds, an nth of 2 arms the 5th. An nth of 0 or less
  // can never match a later call.
  failAddAt_ = addCalls_ + nth;
  failAddErr_ = err;
}

PF_Err ParamStore::registerUi(const PF_CustomUIInfo& info) {
  std::lock_guard lock(mutex_);
  ++registerUiCalls_;
  // Only the latest registration is kept; the counter records how many were made.
  customUi_ = info;
  return PF_Err_NONE;
}

int ParamStore::size() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(entries_.size());
}

const PF_ParamDef& ParamStore::declared(int index) const {
  std::lock_guard lock(mutex_);
  // The returned reference points into the deque, and appending to a deque leaves references to
  // existing elements valid.
  return entry(index).def;
}

std::optional<PF_CustomUIInfo> ParamStore::customUi() const {
  std::lock_guard lock(mutex_);
  return customUi_;
}

int ParamStore::registerUiCalls() const {
  std::lock_guard lock(mutex_);
  return registerUiCalls_;
}

int ParamStore::indexOf(std::string_view name) const {
  std::lock_guard lock(mutex_);
  // Starts at 1 so the input layer never matches, and skips empty names, so an empty query gives
  // -1. With duplicate names the lowest index wins.
  for (std::size_t i = 1; i < entries_.size(); ++i) {
    const std::string_view own(entries_[i].def.name);
    if (!own.empty() && sameName(own, name)) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> ParamStore::choices(int index) const {
  std::lock_guard lock(mutex_);
  const Entry& e = entry(index);
  // A non-popup index gives an empty list rather than an error; an index out of range still
  // throws.
  if (e.def.param_type != PF_Param_POPUP) return {};
  return splitChoices(e.choices);
}

void ParamStore::setInputLayer(const PF_LayerDef* layer, double fullWidth, double fullHeight) {
  std::lock_guard lock(mutex_);
  // Only the pointer is kept, so the layer must outlive every use of index 0 and every point
  // default computed from it.
  input_ = layer;
  fullSize_[0] = fullWidth;
  fullSize_[1] = fullHeight;
}

void ParamStore::resetValues() {
  std::lock_guard lock(mutex_);
  // With both the keyframes and the static value cleared, valueAtLocked falls back to
  // defaultValue.
  for (Entry& e : entries_) {
    e.keys.clear();
    e.value.reset();
  }
}

void ParamStore::setValue(int index, const ParamValue& value) {
  std::lock_guard lock(mutex_);
  Entry& e = entry(index);
  // A static value and keyframes never coexist: setting one clears the other.
  e.keys.clear();
  e.value = value;
}

void ParamStore::addKeyframe(int index, double seconds, const ParamValue& value) {
  std::lock_guard lock(mutex_);
  Entry& e = entry(index);
  e.value.reset();
  // The std::map keeps keyframes sorted by time, which the upper_bound search in valueAtLocked
  // relies on.
  e.keys[seconds] = value;
}

ParamValue ParamStore::valueAt(int index, double seconds) const {
  std::lock_guard lock(mutex_);
  return valueAtLocked(index, seconds);
}

PF_ParamDef ParamStore::recordAt(int index, double seconds) const {
  std::lock_guard lock(mutex_);
  return recordAtLocked(index, seconds);
}

ParamArray ParamStore::arrayAt(double seconds, const PointScale& scale) const {
  std::lock_guard lock(mutex_);
  ParamArray array;
  array.records.reserve(entries_.size());
  // All records are built before any pointer is taken, since pushing another record could
  // reallocate the vector and move the earlier ones.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    array.records.push_back(recordAtLocked(static_cast<int>(i), seconds, scale));
  }
  for (PF_ParamDef& record : array.records) array.pointers.push_back(&record);
  return array;
}

ParamArray ParamStore::arrayAt(double seconds, const PF_LayerDef* input,
                               const PointScale& scale) const {
  // Records are built under the lock by the other overload; only index 0's copy is then
  // overwritten, so the stored input layer stays as set. A null input gives a zeroed layer.
  ParamArray array = arrayAt(seconds, scale);
  PF_LayerDef& layer = array.records.front().u.ld;
  if (input != nullptr) {
    layer = *input;
  } else {
    std::memset(&layer, 0, sizeof(layer));
  }
  return array;
}

PF_Err ParamStore::checkout(PF_ParamIndex index, A_long whatTime, A_long /*timeStep*/,
                            A_u_long timeScale, PF_ParamDef* param) {
  std::lock_guard lock(mutex_);
  if (param == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  if (index < 0 || index >= static_cast<PF_ParamIndex>(entries_.size())) {
    return PF_Err_INVALID_INDEX;
  }
  // A failure set for this exact index is checked before the catch-all entry for -1; either one
  // returns before anything is copied or counted.
  for (const int failing : {static_cast<int>(index), -1}) {
    if (const auto found = checkoutFailures_.find(failing); found != checkoutFailures_.end()) {
      return found->second;
    }
  }
  // Host time is the ratio what_time / time_scale, so 48 at scale 24 is 2 seconds; a zero scale
  // gives time 0 instead of a division by zero.
  const double seconds = timeScale == 0 ? 0.0 : static_cast<double>(whatTime) / timeScale;
  *param = recordAtLocked(index, seconds, callPointScale());
  ++checkouts_;
  // Each successful checkout raises the outstanding count and each checkin lowers it, so unmatched
  // pairs show up in outstandingCheckouts.
  ++outstanding_;
  return PF_Err_NONE;
}

PF_Err ParamStore::checkin(PF_ParamDef* param) {
  std::lock_guard lock(mutex_);
  // A checkin is not matched to any particular checkout; it is refused only for a null param or
  // when nothing is outstanding.
  if (param == nullptr || outstanding_ == 0) return PF_Err_BAD_CALLBACK_PARAM;
  --outstanding_;
  return PF_Err_NONE;
}

void ParamStore::failCheckout(int index, PF_Err err) {
  std::lock_guard lock(mutex_);
  checkoutFailures_[index] = err;
}

void ParamStore::clearCheckoutFailures() {
  std::lock_guard lock(mutex_);
  checkoutFailures_.clear();
}

int ParamStore::checkouts() const {
  std::lock_guard lock(mutex_);
  return checkouts_;
}

int ParamStore::outstandingCheckouts() const {
  std::lock_guard lock(mutex_);
  return outstanding_;
}

// Converts declared defaults into user units: fixed-point ones are divided by 65536, so an angle
// dephault of 5898240 gives 90 degrees.
ParamValue ParamStore::defaultValue(const Entry& e) const {
  ParamValue value;
  const PF_ParamDefUnion& u = e.def.u;
  switch (e.def.param_type) {
    case PF_Param_SLIDER:
      value.v[0] = u.sd.dephault;
      break;
    case PF_Param_FIX_SLIDER:
      value.v[0] = u.fd.dephault / 65536.0;
      break;
    case PF_Param_FLOAT_SLIDER:
      value.v[0] = u.fs_d.value;
      break;
    case PF_Param_ANGLE:
      value.v[0] = u.ad.dephault / 65536.0;
      break;
    case PF_Param_CHECKBOX:
      value.v[0] = u.bd.dephault;
      break;
    case PF_Param_POPUP:
      value.v[0] = u.pd.dephault;
      break;
    case PF_Param_COLOR:
      value.v = {static_cast<double>(u.cd.dephault.red), static_cast<double>(u.cd.dephault.green),
                 static_cast<double>(u.cd.dephault.blue), static_cast<double>(u.cd.dephault.alpha)};
      break;
    case PF_Param_POINT: {
      // Declared as percentages of the input layer; the user sees layer pixels.
      const bool full = fullSize_[0] > 0 && fullSize_[1] > 0;
      const double width = full ? fullSize_[0] : input_ != nullptr ? input_->width : 0;
      const double height = full ? fullSize_[1] : input_ != nullptr ? input_->height : 0;
      value.v[0] = u.td.x_dephault / 65536.0 / 100.0 * width;
      value.v[1] = u.td.y_dephault / 65536.0 / 100.0 * height;
      break;
    }
    default:
      break;
  }
  return value;
}

ParamValue ParamStore::valueAtLocked(int index, double seconds) const {
  const Entry& e = entry(index);
  // Index 0 ignores stored values and keyframes and always reports the current input layer.
  if (index == 0) {
    ParamValue input;
    input.layer = input_;
    return input;
  }
  if (e.value) return *e.value;
  if (e.keys.empty()) return defaultValue(e);
  // upper_bound finds the first key later than seconds. Before the first key, that key's value
  // holds; after the last key, the last key's value holds.
  const auto after = e.keys.upper_bound(seconds);
  if (after == e.keys.begin()) return after->second;
  const auto before = std::prev(after);
  if (after == e.keys.end() || !interpolates(e.def.param_type)) return before->second;
  // Blends linearly: keys of 10 at 1 s and 20 at 3 s give 15 at 2 s (t = 0.5). All four slots are
  // mixed, and the layer pointer comes from the earlier key.
  const double t = (seconds - before->first) / (after->first - before->first);
  ParamValue mixed = before->second;
  for (std::size_t i = 0; i < mixed.v.size(); ++i) {
    mixed.v[i] = before->second.v[i] + (after->second.v[i] - before->second.v[i]) * t;
  }
  return mixed;
}

PF_ParamDef ParamStore::recordAtLocked(int index, double seconds, const PointScale& scale) const {
  PF_ParamDef record = entry(index).def;
  const ParamValue value = valueAtLocked(index, seconds);
  PF_ParamDefUnion& u = record.u;
  switch (record.param_type) {
    case PF_Param_SLIDER:
      u.sd.value = toLong(value.v[0]);
      break;
    case PF_Param_FIX_SLIDER:
      u.fd.value = toFixed(value.v[0]);
      break;
    case PF_Param_FLOAT_SLIDER:
      u.fs_d.value = value.v[0];
      break;
    case PF_Param_ANGLE:
      u.ad.value = toFixed(value.v[0]);
      break;
    case PF_Param_CHECKBOX:
      u.bd.value = toLong(value.v[0]);
      break;
    case PF_Param_POPUP:
      u.pd.value = toLong(value.v[0]);
      break;
    case PF_Param_COLOR:
      // The colour record's first field takes v[3], the alpha; every channel rounds and clamps to
      // 0..255.
      u.cd.value = {toByte(value.v[3]), toByte(value.v[0]), toByte(value.v[1]), toByte(value.v[2])};
      break;
    case PF_Param_POINT:
      // Stored points are in full-resolution pixels; at a scale of 0.5, 960 is sent as 480 in
      // 16.16 fixed point.
      u.td.x_value = toFixed(value.v[0] * scale.x);
      u.td.y_value = toFixed(value.v[1] * scale.y);
      break;
    case PF_Param_LAYER:
      // The record takes a copy of the pointed-to layer; with no layer set, every field is zeroed.
      if (value.layer != nullptr) {
        u.ld = *value.layer;
      } else {
        std::memset(&u.ld, 0, sizeof(u.ld));
      }
      break;
    default:
      break;
  }
  return record;
}

ParamStore::Entry& ParamStore::entry(int index) {
  // Both overloads pass through this check, so any bad index, negatives included, throws
  // std::out_of_range.
  if (index < 0 || index >= static_cast<int>(entries_.size())) {
    throw std::out_of_range("no parameter at index " + std::to_string(index));
  }
  return entries_[static_cast<std::size_t>(index)];
}

const ParamStore::Entry& ParamStore::entry(int index) const {
  // The const overload reuses the mutable one but returns only a const reference.
  return const_cast<ParamStore*>(this)->entry(index);
}

// Types not listed here, which add refuses anyway, read as "unknown".
const char* paramTypeName(PF_ParamType type) {
  switch (type) {
    case PF_Param_LAYER:
      return "layer";
    case PF_Param_SLIDER:
      return "slider";
    case PF_Param_FIX_SLIDER:
      return "fixed slider";
    case PF_Param_ANGLE:
      return "angle";
    case PF_Param_CHECKBOX:
      return "checkbox";
    case PF_Param_COLOR:
      return "color";
    case PF_Param_POINT:
      return "point";
    case PF_Param_POPUP:
      return "popup";
    case PF_Param_NO_DATA:
      return "no data";
    case PF_Param_FLOAT_SLIDER:
      return "float slider";
    case PF_Param_GROUP_START:
      return "group start";
    case PF_Param_GROUP_END:
      return "group end";
    default:
      return "unknown";
  }
}

}  // namespace ostra::hostsim
