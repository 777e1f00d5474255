/*
 * Exposes the host's Drawbot suites as four static function tables whose entries are free
 * functions. Each entry finds the current Host at call time and forwards its arguments unchanged
 * to that Host's DrawbotHost, returning its result. Nothing here keeps state beyond the tables, so
 * the same tables serve every Host in turn, and a call made while no Host is current goes no
 * further than withCurrentHost.
 */
#include "hostsim/drawbot_suites.h"

#include "hostsim/current_host.h"
#include "hostsim/drawbot_host.h"
#include "hostsim/host.h"
#include "hostsim/unserved.h"

namespace ostra::hostsim {
namespace {

// Every entry below routes through here. The host is looked up on each call and never captured,
// which lets one static table outlive the Host that was current when it was built.
// PF_Err_INVALID_CALLBACK is the error code handed to withCurrentHost alongside the forwarding
// lambda.
template <class Use>
SPErr withDrawbot(Use&& use) {
  return detail::withCurrentHost(PF_Err_INVALID_CALLBACK,
                                 [&](Host& host) { return use(host.drawbot()); });
}

// Each forwarder captures its arguments by reference, which holds because the lambda runs inside
// the call and is not kept.
SPErr getSupplier(DRAWBOT_DrawRef drawRef, DRAWBOT_SupplierRef* supplier) {
  return withDrawbot([&](DrawbotHost& d) { return d.getSupplier(drawRef, supplier); });
}
SPErr getSurface(DRAWBOT_DrawRef drawRef, DRAWBOT_SurfaceRef* surface) {
  return withDrawbot([&](DrawbotHost& d) { return d.getSurface(drawRef, surface); });
}

SPErr newBrush(DRAWBOT_SupplierRef supplier, const DRAWBOT_ColorRGBA* color,
               DRAWBOT_BrushRef* brush) {
  return withDrawbot([&](DrawbotHost& d) { return d.newBrush(supplier, color, brush); });
}
SPErr getDefaultFontSize(DRAWBOT_SupplierRef supplier, float* size) {
  return withDrawbot([&](DrawbotHost& d) { return d.getDefaultFontSize(supplier, size); });
}
SPErr newDefaultFont(DRAWBOT_SupplierRef supplier, float size, DRAWBOT_FontRef* font) {
  return withDrawbot([&](DrawbotHost& d) { return d.newDefaultFont(supplier, size, font); });
}
SPErr newPath(DRAWBOT_SupplierRef supplier, DRAWBOT_PathRef* path) {
  return withDrawbot([&](DrawbotHost& d) { return d.newPath(supplier, path); });
}
SPErr releaseObject(DRAWBOT_ObjectRef object) {
  return withDrawbot([&](DrawbotHost& d) { return d.releaseObject(object); });
}

SPErr fillPath(DRAWBOT_SurfaceRef surface, DRAWBOT_BrushRef brush, DRAWBOT_PathRef path,
               DRAWBOT_FillType fillType) {
  return withDrawbot([&](DrawbotHost& d) { return d.fillPath(surface, brush, path, fillType); });
}
SPErr drawString(DRAWBOT_SurfaceRef surface, DRAWBOT_BrushRef brush, DRAWBOT_FontRef font,
                 const DRAWBOT_UTF16Char* text, const DRAWBOT_PointF32* origin,
                 DRAWBOT_TextAlignment alignment, DRAWBOT_TextTruncation truncation,
                 float truncationWidth) {
  return withDrawbot([&](DrawbotHost& d) {
    return d.drawString(surface, brush, font, text, origin, alignment, truncation, truncationWidth);
  });
}

SPErr moveTo(DRAWBOT_PathRef path, float x, float y) {
  return withDrawbot([&](DrawbotHost& d) { return d.moveTo(path, x, y); });
}
SPErr lineTo(DRAWBOT_PathRef path, float x, float y) {
  return withDrawbot([&](DrawbotHost& d) { return d.lineTo(path, x, y); });
}
SPErr bezierTo(DRAWBOT_PathRef path, const DRAWBOT_PointF32* p1, const DRAWBOT_PointF32* p2,
               const DRAWBOT_PointF32* p3) {
  return withDrawbot([&](DrawbotHost& d) { return d.bezierTo(path, p1, p2, p3); });
}
SPErr addRect(DRAWBOT_PathRef path, const DRAWBOT_RectF32* rect) {
  return withDrawbot([&](DrawbotHost& d) { return d.addRect(path, rect); });
}
// Served as the path suite's Close entry and forwards to DrawbotHost::close.
SPErr closePath(DRAWBOT_PathRef path) {
  return withDrawbot([&](DrawbotHost& d) { return d.close(path); });
}

}  // namespace

const DRAWBOT_DrawbotSuite1& drawbotDrawSuite() {
  // A function-local static is built once, on the first call, with thread-safe initialisation, and
  // the returned reference stays valid for the rest of the program.
  static const DRAWBOT_DrawbotSuite1 suite = [] {
    // Value-initialised, so every entry not assigned below starts as a null pointer before the
    // table goes to withTraps.
    DRAWBOT_DrawbotSuite1 served{};
    served.GetSupplier = getSupplier;
    served.GetSurface = getSurface;
    // The table kept is whatever withTraps returns, not served itself.
    return withTraps(served);
  }();
  return suite;
}

const DRAWBOT_SupplierSuite1& drawbotSupplierSuite() {
  static const DRAWBOT_SupplierSuite1 suite = [] {
    DRAWBOT_SupplierSuite1 served{};
    served.NewBrush = newBrush;
    served.GetDefaultFontSize = getDefaultFontSize;
    served.NewDefaultFont = newDefaultFont;
    served.NewPath = newPath;
    served.ReleaseObject = releaseObject;
    return withTraps(served);
  }();
  return suite;
}

const DRAWBOT_SurfaceSuite2& drawbotSurfaceSuite() {
  static const DRAWBOT_SurfaceSuite2 suite = [] {
    DRAWBOT_SurfaceSuite2 served{};
    served.FillPath = fillPath;
    served.DrawString = drawString;
    return withTraps(served);
  }();
  return suite;
}

const DRAWBOT_PathSuite1& drawbotPathSuite() {
  static const DRAWBOT_PathSuite1 suite = [] {
    DRAWBOT_PathSuite1 served{};
    served.MoveTo = moveTo;
    served.LineTo = lineTo;
    served.BezierTo = bezierTo;
    served.AddRect = addRect;
    served.Close = closePath;
    return withTraps(served);
  }();
  return suite;
}

}  // namespace ostra::hostsim
