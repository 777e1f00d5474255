/*
 * Implements the Drawbot objects as heap Objects in a map keyed by their own address, which is the
 * opaque reference the effect receives. attach makes a draw object for a canvas, together with its
 * supplier and surface; detach removes those three. Through the supplier the effect makes brushes,
 * fonts and paths, and filling draws onto the surface's canvas. Every suite call holds one mutex,
 * logs its name through enter and can be made to fail by a test. Laid-out text lines are recorded,
 * and the default font is loaded lazily.
 */
#include "hostsim/drawbot_host.h"

#include <cmath>

namespace ostra::hostsim {
namespace {

bool finite(float v) { return std::isfinite(v); }

}  // namespace

DrawbotHost::DrawbotHost() = default;

DrawbotHost::~DrawbotHost() = default;

DRAWBOT_DrawRef DrawbotHost::attach(DrawbotCanvas& canvas) {
  std::lock_guard lock(mutex_);
  // The draw object is added last, so its supplier and surface references already exist to be
  // stored in it.
  auto draw = std::make_unique<Object>(Kind::Draw);
  draw->canvas = &canvas;
  draw->supplier = add(std::make_unique<Object>(Kind::Supplier, &canvas));
  draw->surface = add(std::make_unique<Object>(Kind::Surface, &canvas));
  return static_cast<DRAWBOT_DrawRef>(add(std::move(draw)));
}

void DrawbotHost::detach(DRAWBOT_DrawRef drawRef) {
  std::lock_guard lock(mutex_);
  const Object* draw = find(drawRef, Kind::Draw);
  // An unknown reference, or one that is not a draw, is ignored, so a second detach does nothing.
  if (draw == nullptr) return;
  // Paths, brushes and fonts the effect never released stay in objects_ and still count in
  // liveObjects.
  objects_.erase(draw->supplier);
  objects_.erase(draw->surface);
  objects_.erase(drawRef);
}

SPErr DrawbotHost::getSupplier(DRAWBOT_DrawRef drawRef, DRAWBOT_SupplierRef* supplier) {
  std::lock_guard lock(mutex_);
  // The failure check and the call log come before any argument check, so even a malformed call is
  // logged and can be made to fail.
  if (const SPErr err = enter("GetSupplier")) return err;
  const Object* draw = find(drawRef, Kind::Draw);
  if (draw == nullptr || supplier == nullptr) return kDrawbotBadArgument;
  *supplier = static_cast<DRAWBOT_SupplierRef>(draw->supplier);
  return 0;
}

SPErr DrawbotHost::getSurface(DRAWBOT_DrawRef drawRef, DRAWBOT_SurfaceRef* surface) {
  std::lock_guard lock(mutex_);
  if (const SPErr err = enter("GetSurface")) return err;
  const Object* draw = find(drawRef, Kind::Draw);
  if (draw == nullptr || surface == nullptr) return kDrawbotBadArgument;
  *surface = static_cast<DRAWBOT_SurfaceRef>(draw->surface);
  return 0;
}

SPErr DrawbotHost::newBrush(DRAWBOT_SupplierRef supplier, const DRAWBOT_ColorRGBA* color,
                            DRAWBOT_BrushRef* brush) {
  std::lock_guard lock(mutex_);
  if (const SPErr err = enter("NewBrush")) return err;
  if (find(supplier, Kind::Supplier) == nullptr || color == nullptr || brush == nullptr) {
    return kDrawbotBadArgument;
  }
  auto made = std::make_unique<Object>(Kind::Brush);
  made->color = *color;
  *brush = static_cast<DRAWBOT_BrushRef>(add(std::move(made)));
  return 0;
}

SPErr DrawbotHost::getDefaultFontSize(DRAWBOT_SupplierRef supplier, float* size) {
  std::lock_guard lock(mutex_);
  if (const SPErr err = enter("GetDefaultFontSize")) return err;
  if (find(supplier, Kind::Supplier) == nullptr || size == nullptr) return kDrawbotBadArgument;
  *size = kDefaultFontSize;
  return 0;
}

SPErr DrawbotHost::newDefaultFont(DRAWBOT_SupplierRef supplier, float size, DRAWBOT_FontRef* font) {
  std::lock_guard lock(mutex_);
  if (const SPErr err = enter("NewDefaultFont")) return err;
  // NaN, infinity, zero and negative sizes are refused.
  if (find(supplier, Kind::Supplier) == nullptr || font == nullptr || !finite(size) || size <= 0) {
    return kDrawbotBadArgument;
  }
  // Fails when the system has no font, even though the font object stores only a size; the first
  // such call triggers the load.
  if (defaultFont() == nullptr) return kDrawbotBadArgument;
  auto made = std::make_unique<Object>(Kind::Font);
  made->size = size;
  *font = static_cast<DRAWBOT_FontRef>(add(std::move(made)));
  return 0;
}

SPErr DrawbotHost::newPath(DRAWBOT_SupplierRef supplier, DRAWBOT_PathRef* path) {
  std::lock_guard lock(mutex_);
  if (const SPErr err = enter("NewPath")) return err;
  if (find(supplier, Kind::Supplier) == nullptr || path == nullptr) return kDrawbotBadArgument;
  *path = static_cast<DRAWBOT_PathRef>(add(std::make_unique<Object>(Kind::Path)));
  return 0;
}

SPErr DrawbotHost::releaseObject(DRAWBOT_ObjectRef object) {
  std::lock_guard lock(mutex_);
  if (const SPErr err = enter("ReleaseObject")) return err;
  const auto found = objects_.find(object);
  if (found == objects_.end()) return kDrawbotBadArgument;
  const Kind kind = found->second->kind;
  // Draw, supplier and surface objects belong to attach and detach; the effect cannot release
  // them.
  if (kind != Kind::Path && kind != Kind::Brush && kind != Kind::Font) return kDrawbotBadArgument;
  objects_.erase(found);
  return 0;
}

SPErr DrawbotHost::fillPath(DRAWBOT_SurfaceRef surface, DRAWBOT_BrushRef brush,
                            DRAWBOT_PathRef path, DRAWBOT_FillType fillType) {
  std::lock_guard lock(mutex_);
  if (const SPErr err = enter("FillPath")) return err;
  const Object* target = find(surface, Kind::Surface);
  const Object* paint = find(brush, Kind::Brush);
  const Object* shape = find(path, Kind::Path);
  if (target == nullptr || paint == nullptr || shape == nullptr ||
      (fillType != kDRAWBOT_FillType_EvenOdd && fillType != kDRAWBOT_FillType_Winding)) {
    return kDrawbotBadArgument;
  }
  target->canvas->fillPath(shape->ops, fillType, paint->color);
  return 0;
}

SPErr DrawbotHost::drawString(DRAWBOT_SurfaceRef surface, DRAWBOT_BrushRef brush,
                              DRAWBOT_FontRef font, const DRAWBOT_UTF16Char* text,
                              const DRAWBOT_PointF32* origin, DRAWBOT_TextAlignment alignment,
                              DRAWBOT_TextTruncation truncation, float truncationWidth) {
  std::lock_guard lock(mutex_);
  if (const SPErr err = enter("DrawString")) return err;
  const Object* target = find(surface, Kind::Surface);
  const Object* paint = find(brush, Kind::Brush);
  const Object* type = find(font, Kind::Font);
  const bool knownAlignment =
      alignment >= kDRAWBOT_TextAlignment_Left && alignment <= kDRAWBOT_TextAlignment_Right;
  // Each range check accepts any value from its first named constant to its last, inclusive.
  const bool knownTruncation = truncation >= kDRAWBOT_TextTruncation_None &&
                               truncation <= kDRAWBOT_TextTruncation_PathEllipsis;
  if (target == nullptr || paint == nullptr || type == nullptr || text == nullptr ||
      origin == nullptr || !knownAlignment || !knownTruncation || !finite(truncationWidth)) {
    return kDrawbotBadArgument;
  }
  const TextLine line =
      target->canvas->fillText(*defaultFont(), type->size, decodeUtf16(text), paint->color, *origin,
                               alignment, truncation, truncationWidth);
  // The record is in panel units, with x after alignment; it is kept even when truncation left
  // nothing shown.
  texts_.push_back({line.shown,
                    line.truncated,
                    {static_cast<float>(line.x), origin->y},
                    type->size,
                    line.advance});
  return 0;
}

SPErr DrawbotHost::moveTo(DRAWBOT_PathRef path, float x, float y) {
  std::lock_guard lock(mutex_);
  if (const SPErr err = enter("MoveTo")) return err;
  // Unset values in the op are zero-initialised, so they pass addOp's finiteness check.
  return addOp(path, {PathOp::Move, {x, y}});
}

SPErr DrawbotHost::lineTo(DRAWBOT_PathRef path, float x, float y) {
  std::lock_guard lock(mutex_);
  if (const SPErr err = enter("LineTo")) return err;
  return addOp(path, {PathOp::Line, {x, y}});
}

SPErr DrawbotHost::bezierTo(DRAWBOT_PathRef path, const DRAWBOT_PointF32* p1,
                            const DRAWBOT_PointF32* p2, const DRAWBOT_PointF32* p3) {
  std::lock_guard lock(mutex_);
  if (const SPErr err = enter("BezierTo")) return err;
  if (p1 == nullptr || p2 == nullptr || p3 == nullptr) return kDrawbotBadArgument;
  return addOp(path, {PathOp::Curve, {p1->x, p1->y, p2->x, p2->y, p3->x, p3->y}});
}

SPErr DrawbotHost::addRect(DRAWBOT_PathRef path, const DRAWBOT_RectF32* rect) {
  std::lock_guard lock(mutex_);
  if (const SPErr err = enter("AddRect")) return err;
  if (rect == nullptr) return kDrawbotBadArgument;
  // Width and height are checked only for being finite, not for sign.
  return addOp(path, {PathOp::Rect, {rect->left, rect->top, rect->width, rect->height}});
}

SPErr DrawbotHost::close(DRAWBOT_PathRef path) {
  std::lock_guard lock(mutex_);
  if (const SPErr err = enter("Close")) return err;
  return addOp(path, {PathOp::Close, {}});
}

void DrawbotHost::failCall(const std::string& name, int skip) {
  std::lock_guard lock(mutex_);
  // `skip` is how many calls with this name pass before one fails: 0 fails the next, and negatives
  // count as 0.
  failByName_[name] = skip < 0 ? 0 : skip;
}

void DrawbotHost::failNthCall(int n) {
  std::lock_guard lock(mutex_);
  // Counts calls of any name from now on; n below 1 disarms.
  failAfter_ = n < 1 ? 0 : n;
}

std::vector<std::string> DrawbotHost::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

void DrawbotHost::clearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

int DrawbotHost::liveObjects() const {
  std::lock_guard lock(mutex_);
  int live = 0;
  for (const auto& [ref, object] : objects_) {
    // Only the kinds the effect creates are counted, so attached draws and their supplier and
    // surface never appear as leftovers.
    live += object->kind == Kind::Path || object->kind == Kind::Brush || object->kind == Kind::Font;
  }
  return live;
}

std::vector<DrawnText> DrawbotHost::texts() const {
  std::lock_guard lock(mutex_);
  return texts_;
}

SPErr DrawbotHost::enter(const char* name) {
  calls_.emplace_back(name);
  bool fail = false;
  // For example, after failNthCall(3) the third call fails, and the counter then stays at 0,
  // disarmed.
  if (failAfter_ > 0 && --failAfter_ == 0) fail = true;
  if (const auto armed = failByName_.find(name); armed != failByName_.end()) {
    // The post-decrement means skip 2 lets two calls through and fails the third, then drops the
    // entry. If both kinds of failure are armed, either one fails the call.
    if (armed->second-- == 0) {
      failByName_.erase(armed);
      fail = true;
    }
  }
  return fail ? kDrawbotInjectedFailure : 0;
}

// The kind check means a brush passed where a path is expected is refused.
DrawbotHost::Object* DrawbotHost::find(const void* ref, Kind kind) const {
  const auto found = objects_.find(ref);
  return found != objects_.end() && found->second->kind == kind ? found->second.get() : nullptr;
}

void* DrawbotHost::add(std::unique_ptr<Object> object) {
  // The object's address is its reference, unique while the object lives; once it is erased, a
  // later object may get the same address.
  void* ref = object.get();
  objects_.emplace(ref, std::move(object));
  return ref;
}

SPErr DrawbotHost::addOp(DRAWBOT_PathRef path, PathOp op) {
  Object* shape = find(path, Kind::Path);
  if (shape == nullptr) return kDrawbotBadArgument;
  for (float v : op.v) {
    // All six values are checked; ops that use fewer points have zeros in the rest.
    if (!finite(v)) return kDrawbotBadArgument;
  }
  shape->ops.push_back(op);
  return 0;
}

const DrawbotFont* DrawbotHost::defaultFont() {
  // A null result is not kept, so a failed load is tried again on the next call.
  if (font_ == nullptr) font_ = loadDefaultFont();
  return font_.get();
}

}  // namespace ostra::hostsim
