/*
 * Answers the host's About command by writing the display name and version into the host's return
 * message with the ANSI suite's sprintf, the suite being held only for this call.
 */
#include "AE_EffectCBSuites.h"
#include "DrawbotSuite.h"
#include "plugin/common/effect_identity.h"
#include "plugin/common/suite_scope.h"
#include "plugin/host/commands.h"

namespace Kestrix::Bevel {

PF_Err HandleAbout(PF_InData* in_data, PF_OutData* out_data) {
  SuiteScope<PF_ANSICallbacksSuite1> ansi(in_data, kPFANSISuite, kPFANSISuiteVersion1);
  ansi->sprintf(out_data->return_msg, "%s v%d.%d\r%s", kDisplayName, kMajorVersion, kMinorVersion,
                kDisplayName);
  return PF_Err_NONE;
}

}  // namespace Kestrix::Bevel
