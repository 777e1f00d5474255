/*
 * Acquires the four Drawbot suites one at a time through the host's basic suite, stopping at the
 * first that is refused or lent as null, and releases only the non-null slots, clearing each one.
 * Every failure is reported to the user through the out data. DrawbotSuiteSet runs the acquisition
 * in its constructor and keeps the error. Calling release() before the destructor is harmless,
 * because the destructor's second release finds every slot already null.
 */
#include "plugin/ui/drawbot_suites.h"

#include "plugin/common/user_message.h"

namespace Kestrix::Bevel {
namespace {

// One suite of the set; false, with the user told, when the host does not lend it. A table
// lent as null is handed straight back: the set keeps only suites it can call.
template <typename Suite>
bool acquireOne(SPBasicSuite* basic, PF_OutData* out_data, const char* name, int32_t version,
                Suite*& slot) {
  const void* table = nullptr;
  // With no basic suite the error is forced to nonzero, so the suite counts as refused and the
  // host is never called.
  const SPErr err = basic != nullptr ? basic->AcquireSuite(name, version, &table) : 1;
  if (err == 0 && table == nullptr) basic->ReleaseSuite(name, version);
  if (err != 0 || table == nullptr) {
    reportToUser(out_data, "Not able to acquire suite %s version %d", name,
                 static_cast<int>(version));
    return false;
  }
  // The host's tables are ours to call, never to write; the SDK's record is simply not const.
  slot = static_cast<Suite*>(const_cast<void*>(table));
  return true;
}

template <typename Suite>
void releaseOne(SPBasicSuite* basic, PF_OutData* out_data, const char* name, int32_t version,
                Suite*& slot) {
  // A slot left null by a stopped acquisition, or cleared by an earlier release, is skipped, so a
  // second release does nothing.
  if (slot == nullptr) return;
  if (basic != nullptr) {
    basic->ReleaseSuite(name, version);
  } else {
    reportToUser(out_data, "Not able to release suite.");
  }
  // The slot is cleared even when no release could be made, so it is never released twice.
  slot = nullptr;
}

SPBasicSuite* basicOf(PF_InData* in_data) {
  return in_data != nullptr ? in_data->pica_basicP : nullptr;
}

}  // namespace

PF_Err acquireDrawbotSuites(PF_InData* in_data, PF_OutData* out_data, DRAWBOT_Suites* suites) {
  if (suites == nullptr) {
    reportToUser(out_data, "NULL suite pointer passed to acquireDrawbotSuites");
    return PF_Err_UNRECOGNIZED_PARAM_TYPE;
  }
  *suites = {};
  SPBasicSuite* basic = basicOf(in_data);
  // The && chain stops at the first false, which leaves every later slot null from the reset
  // above.
  const bool all = acquireOne(basic, out_data, kDRAWBOT_DrawSuite, kDRAWBOT_DrawSuite_Version1,
                              suites->drawbot_suiteP) &&
                   acquireOne(basic, out_data, kDRAWBOT_SupplierSuite,
                              kDRAWBOT_SupplierSuite_Version1, suites->supplier_suiteP) &&
                   acquireOne(basic, out_data, kDRAWBOT_SurfaceSuite,
                              kDRAWBOT_SurfaceSuite_Version2, suites->surface_suiteP) &&
                   acquireOne(basic, out_data, kDRAWBOT_PathSuite, kDRAWBOT_PathSuite_Version1,
                              suites->path_suiteP);
  return all ? PF_Err_NONE : PF_Err_BAD_CALLBACK_PARAM;
}

PF_Err releaseDrawbotSuites(PF_InData* in_data, PF_OutData* out_data, DRAWBOT_Suites* suites) {
  if (suites == nullptr) return PF_Err_NONE;
  SPBasicSuite* basic = basicOf(in_data);
  releaseOne(basic, out_data, kDRAWBOT_DrawSuite, kDRAWBOT_DrawSuite_Version1,
             suites->drawbot_suiteP);
  releaseOne(basic, out_data, kDRAWBOT_SupplierSuite, kDRAWBOT_SupplierSuite_Version1,
             suites->supplier_suiteP);
  releaseOne(basic, out_data, kDRAWBOT_SurfaceSuite, kDRAWBOT_SurfaceSuite_Version2,
             suites->surface_suiteP);
  releaseOne(basic, out_data, kDRAWBOT_PathSuite, kDRAWBOT_PathSuite_Version1, suites->path_suiteP);
  return PF_Err_NONE;
}

// error_ is declared after suites_, so suites_ is already zeroed when the acquisition fills it.
DrawbotSuiteSet::DrawbotSuiteSet(PF_InData* in_data, PF_OutData* out_data)
    : in_data_(in_data),
      out_data_(out_data),
      error_(acquireDrawbotSuites(in_data, out_data, &suites_)) {}

void DrawbotSuiteSet::release() { releaseDrawbotSuites(in_data_, out_data_, &suites_); }

}  // namespace Kestrix::Bevel
