/* Our stand-in for the host SDK's DrawbotSuite.h: the Drawbot suites through which a
   custom control draws, and, for C++, the scoped holders of the objects it creates. */
#pragma once

#include "DrawbotSuiteTypes.h"
#include "SPBasic.h"

/* Every record is declared with members aligned to at most 8 bytes, as the host packs them. */
#pragma pack(push, 8)

#ifdef __cplusplus
extern "C" {
#endif

#define kDRAWBOT_DrawSuite "DRAWBOT Draw Suite"
#define kDRAWBOT_DrawSuite_Version1 1
#define kDRAWBOT_SupplierSuite "DRAWBOT Supplier Suite"
#define kDRAWBOT_SupplierSuite_Version1 1
#define kDRAWBOT_SurfaceSuite "DRAWBOT Surface Suite"
#define kDRAWBOT_SurfaceSuite_Version2 2
#define kDRAWBOT_PathSuite "DRAWBOT Path Suite"
#define kDRAWBOT_PathSuite_Version1 1

typedef struct {
  SPErr (*GetSupplier)(DRAWBOT_DrawRef, DRAWBOT_SupplierRef*);
  SPErr (*GetSurface)(DRAWBOT_DrawRef, DRAWBOT_SurfaceRef*);
} DRAWBOT_DrawbotSuite1;

typedef struct {
  SPErr (*NewPen)(DRAWBOT_SupplierRef, const DRAWBOT_ColorRGBA*, float, DRAWBOT_PenRef*);
  SPErr (*NewBrush)(DRAWBOT_SupplierRef, const DRAWBOT_ColorRGBA*, DRAWBOT_BrushRef*);
  SPErr (*SupportsText)(DRAWBOT_SupplierRef, DRAWBOT_Boolean*);
  SPErr (*GetDefaultFontSize)(DRAWBOT_SupplierRef, float*);
  SPErr (*NewDefaultFont)(DRAWBOT_SupplierRef, float, DRAWBOT_FontRef*);
  SPErr (*NewImageFromBuffer)(DRAWBOT_SupplierRef, int, int, int, DRAWBOT_PixelLayout, const void*,
                              DRAWBOT_ImageRef*);
  SPErr (*NewPath)(DRAWBOT_SupplierRef, DRAWBOT_PathRef*);
  SPErr (*SupportsPixelLayoutBGRA)(DRAWBOT_SupplierRef, DRAWBOT_Boolean*);
  SPErr (*PrefersPixelLayoutBGRA)(DRAWBOT_SupplierRef, DRAWBOT_Boolean*);
  SPErr (*SupportsPixelLayoutARGB)(DRAWBOT_SupplierRef, DRAWBOT_Boolean*);
  SPErr (*PrefersPixelLayoutARGB)(DRAWBOT_SupplierRef, DRAWBOT_Boolean*);
  SPErr (*RetainObject)(DRAWBOT_ObjectRef);
  SPErr (*ReleaseObject)(DRAWBOT_ObjectRef);
} DRAWBOT_SupplierSuite1;

typedef struct {
  SPErr (*PushStateStack)(DRAWBOT_SurfaceRef);
  SPErr (*PopStateStack)(DRAWBOT_SurfaceRef);
  SPErr (*PaintRect)(DRAWBOT_SurfaceRef, const DRAWBOT_ColorRGBA*, const DRAWBOT_RectF32*);
  SPErr (*FillPath)(DRAWBOT_SurfaceRef, DRAWBOT_BrushRef, DRAWBOT_PathRef, DRAWBOT_FillType);
  SPErr (*StrokePath)(DRAWBOT_SurfaceRef, DRAWBOT_PenRef, DRAWBOT_PathRef);
  SPErr (*Clip)(DRAWBOT_SurfaceRef, DRAWBOT_SupplierRef, const DRAWBOT_Rect32*);
  SPErr (*GetClipBounds)(DRAWBOT_SurfaceRef, DRAWBOT_Rect32*);
  SPErr (*IsWithinClipBounds)(DRAWBOT_SurfaceRef, const DRAWBOT_Rect32*, DRAWBOT_Boolean*);
  SPErr (*Transform)(DRAWBOT_SurfaceRef, const DRAWBOT_MatrixF32*);
  SPErr (*DrawString)(DRAWBOT_SurfaceRef, DRAWBOT_BrushRef, DRAWBOT_FontRef,
                      const DRAWBOT_UTF16Char*, const DRAWBOT_PointF32*, DRAWBOT_TextAlignment,
                      DRAWBOT_TextTruncation, float);
  SPErr (*DrawImage)(DRAWBOT_SurfaceRef, DRAWBOT_ImageRef, const DRAWBOT_PointF32*, float);
  SPErr (*SetInterpolationPolicy)(DRAWBOT_SurfaceRef, DRAWBOT_InterpolationPolicy);
  SPErr (*GetInterpolationPolicy)(DRAWBOT_SurfaceRef, DRAWBOT_InterpolationPolicy*);
  SPErr (*SetAntiAliasPolicy)(DRAWBOT_SurfaceRef, DRAWBOT_AntiAliasPolicy);
  SPErr (*GetAntiAliasPolicy)(DRAWBOT_SurfaceRef, DRAWBOT_AntiAliasPolicy*);
  SPErr (*Flush)(DRAWBOT_SurfaceRef);
  SPErr (*GetTransformToScreenScale)(DRAWBOT_SurfaceRef, float*);
} DRAWBOT_SurfaceSuite2;

typedef DRAWBOT_SurfaceSuite2 DRAWBOT_SurfaceSuite1;

typedef struct {
  SPErr (*MoveTo)(DRAWBOT_PathRef, float, float);
  SPErr (*LineTo)(DRAWBOT_PathRef, float, float);
  SPErr (*BezierTo)(DRAWBOT_PathRef, const DRAWBOT_PointF32*, const DRAWBOT_PointF32*,
                    const DRAWBOT_PointF32*);
  SPErr (*AddRect)(DRAWBOT_PathRef, const DRAWBOT_RectF32*);
  SPErr (*AddArc)(DRAWBOT_PathRef, const DRAWBOT_PointF32*, float, float, float);
  SPErr (*Close)(DRAWBOT_PathRef);
} DRAWBOT_PathSuite1;

/* Suites of the set that this interface only passes along. */
typedef struct _DRAWBOT_PenSuite1 DRAWBOT_PenSuite1;
typedef struct _DRAWBOT_ImageSuite1 DRAWBOT_ImageSuite1;

typedef struct {
  DRAWBOT_DrawbotSuite1* drawbot_suiteP;
  DRAWBOT_SupplierSuite1* supplier_suiteP;
  DRAWBOT_SurfaceSuite2* surface_suiteP;
  DRAWBOT_PathSuite1* path_suiteP;
  DRAWBOT_PenSuite1* pen_suiteP;
  DRAWBOT_ImageSuite1* image_suiteP;
} DRAWBOT_Suites;

#ifdef __cplusplus
}
#endif

#pragma pack(pop)

#ifdef __cplusplus

#include <exception>

typedef DRAWBOT_DrawbotSuite1 DRAWBOT_DrawbotSuiteCurrent;
typedef DRAWBOT_SupplierSuite1 DRAWBOT_SupplierSuiteCurrent;
typedef DRAWBOT_SurfaceSuite2 DRAWBOT_SurfaceSuiteCurrent;
typedef DRAWBOT_PathSuite1 DRAWBOT_PathSuiteCurrent;

/* A Drawbot call that failed, with its error code. */
class DRAWBOT_Exception : public std::exception {
 public:
  DRAWBOT_Exception(SPErr err) : mErr(err) {}
  virtual ~DRAWBOT_Exception() throw() {}

  SPErr mErr;
};

#define DRAWBOT_ErrorToException(EXPR)                            \
  do {                                                            \
    const SPErr drawbot_err_ = (EXPR);                            \
    if (drawbot_err_ != 0) throw DRAWBOT_Exception(drawbot_err_); \
  } while (0)

/* Holds one Drawbot object for its lifetime: a copy retains it, the destructor releases it.
   A failed release in the destructor (an error code, or even a host that throws) is not acted
   on: a destructor has no one to report to,
   and an error leaving it would end the process while a draw may already be unwinding. The
   object is then the host's to reclaim; nothing here refers to it any more. */
template <typename REF_T>
class SharedRefImpl {
 public:
  SharedRefImpl(DRAWBOT_SupplierSuiteCurrent* suiteP, REF_T r = 0, bool retainB = true)
      : mRef(0), mSuiteP(suiteP) {
    Reset(r, retainB);
  }
  virtual ~SharedRefImpl() {
    if (mRef == 0) return;
    try {
      mSuiteP->ReleaseObject(reinterpret_cast<DRAWBOT_ObjectRef>(mRef));
    } catch (...) {
    }
  }
  SharedRefImpl(const SharedRefImpl& rhs) : mRef(0), mSuiteP(rhs.mSuiteP) { Reset(rhs.mRef); }
  SharedRefImpl& operator=(const SharedRefImpl& rhs) {
    if (this != &rhs) {
      Reset();
      mSuiteP = rhs.mSuiteP;
      Reset(rhs.mRef);
    }
    return *this;
  }

  REF_T Get() const { return mRef; }
  operator REF_T() const { return mRef; }

  /* Holds `rhs` instead (retained unless `retainB` is false: the holder then takes over a
     reference the caller owns), and lets go of the object held before. */
  void Reset(REF_T rhs = 0, bool retainB = true) {
    if (rhs != 0 && retainB) {
      DRAWBOT_ErrorToException(mSuiteP->RetainObject(reinterpret_cast<DRAWBOT_ObjectRef>(rhs)));
    }
    const REF_T old = mRef;
    mRef = rhs;
    if (old != 0) {
      DRAWBOT_ErrorToException(mSuiteP->ReleaseObject(reinterpret_cast<DRAWBOT_ObjectRef>(old)));
    }
  }

  REF_T mRef;
  DRAWBOT_SupplierSuiteCurrent* mSuiteP;
};

/* A new, empty path. */
class DRAWBOT_PathP : public SharedRefImpl<DRAWBOT_PathRef> {
 public:
  DRAWBOT_PathP(DRAWBOT_SupplierSuiteCurrent* suiteP, const DRAWBOT_SupplierRef supplier_ref)
      : SharedRefImpl<DRAWBOT_PathRef>(suiteP) {
    New(suiteP, supplier_ref);
  }
  void New(DRAWBOT_SupplierSuiteCurrent* suiteP, const DRAWBOT_SupplierRef supplier_ref) {
    DRAWBOT_PathRef made = 0;
    DRAWBOT_ErrorToException(suiteP->NewPath(supplier_ref, &made));
    mSuiteP = suiteP;
    Reset(made, false);
  }
};

/* A new brush of one colour. */
class DRAWBOT_BrushP : public SharedRefImpl<DRAWBOT_BrushRef> {
 public:
  DRAWBOT_BrushP(DRAWBOT_SupplierSuiteCurrent* suiteP, const DRAWBOT_SupplierRef supplier_ref,
                 const DRAWBOT_ColorRGBA* colorP)
      : SharedRefImpl<DRAWBOT_BrushRef>(suiteP) {
    New(suiteP, supplier_ref, colorP);
  }
  void New(DRAWBOT_SupplierSuiteCurrent* suiteP, const DRAWBOT_SupplierRef supplier_ref,
           const DRAWBOT_ColorRGBA* colorP) {
    DRAWBOT_BrushRef made = 0;
    DRAWBOT_ErrorToException(suiteP->NewBrush(supplier_ref, colorP, &made));
    mSuiteP = suiteP;
    Reset(made, false);
  }
};

/* A new font of the supplier's default face at one size. */
class DRAWBOT_FontP : public SharedRefImpl<DRAWBOT_FontRef> {
 public:
  DRAWBOT_FontP(DRAWBOT_SupplierSuiteCurrent* suiteP, const DRAWBOT_SupplierRef supplier_ref,
                float in_font_size)
      : SharedRefImpl<DRAWBOT_FontRef>(suiteP) {
    New(suiteP, supplier_ref, in_font_size);
  }
  void New(DRAWBOT_SupplierSuiteCurrent* suiteP, const DRAWBOT_SupplierRef supplier_ref,
           float in_font_size) {
    DRAWBOT_FontRef made = 0;
    DRAWBOT_ErrorToException(suiteP->NewDefaultFont(supplier_ref, in_font_size, &made));
    mSuiteP = suiteP;
    Reset(made, false);
  }
};

#endif
