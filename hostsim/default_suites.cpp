/*
 * Registers each suite the simulated host offers with a SuiteRegistry, under its name and the one
 * version served. A module that asks for any of these names gets the object registered here, found
 * through the registry's acquire. Together these are the host's full set of served PF, AEGP and
 * Drawbot suites.
 */
#include "hostsim/default_suites.h"

#include "AE_EffectCBSuites.h"
#include "AE_EffectSuites.h"
#include "AE_GeneralPlug.h"
#include "DrawbotSuite.h"
#include "hostsim/ansi_suite.h"
#include "hostsim/app_suite.h"
#include "hostsim/custom_ui_suite.h"
#include "hostsim/drawbot_suites.h"
#include "hostsim/effect_streams.h"
#include "hostsim/handle_suite.h"
#include "hostsim/param_utils_suite.h"
#include "hostsim/pixel_data.h"
#include "hostsim/world_suite.h"

namespace ostra::hostsim {

// The pointers come from accessor functions. Those whose code appears in this program return
// function-local statics, so their addresses stay valid for the rest of the run, and a later Host
// registering them again gets the same objects.
void registerDefaultSuites(SuiteRegistry& registry) {
  registry.registerSuite(kPFANSISuite, kPFANSISuiteVersion1, &ansiSuite());
  registry.registerSuite(kPFParamUtilsSuite, kPFParamUtilsSuiteVersion3, &paramUtilsSuite());
  registry.registerSuite(kAEGPPFInterfaceSuite, kAEGPPFInterfaceSuiteVersion1, &pfInterfaceSuite());
  registry.registerSuite(kAEGPEffectSuite, kAEGPEffectSuiteVersion2, &effectSuite());
  registry.registerSuite(kAEGPStreamSuite, kAEGPStreamSuiteVersion2, &streamSuite());
  registry.registerSuite(kAEGPDynamicStreamSuite, kAEGPDynamicStreamSuiteVersion2,
                         &dynamicStreamSuite());
  registry.registerSuite(kPFHandleSuite, kPFHandleSuiteVersion1, &handleSuite());
  registry.registerSuite(kPFWorldSuite, kPFWorldSuiteVersion2, &worldSuite());
  registry.registerSuite(kPFPixelDataSuite, kPFPixelDataSuiteVersion1, &pixelDataSuite());
  registry.registerSuite(kPFAppSuite, kPFAppSuiteVersion4, &appSuite());
  registry.registerSuite(kPFEffectCustomUISuite, kPFEffectCustomUISuiteVersion1, &customUISuite());
  // The Drawbot draw, supplier and path suites are registered at version 1, but the surface suite
  // at version 2.
  registry.registerSuite(kDRAWBOT_DrawSuite, kDRAWBOT_DrawSuite_Version1, &drawbotDrawSuite());
  registry.registerSuite(kDRAWBOT_SupplierSuite, kDRAWBOT_SupplierSuite_Version1,
                         &drawbotSupplierSuite());
  registry.registerSuite(kDRAWBOT_SurfaceSuite, kDRAWBOT_SurfaceSuite_Version2,
                         &drawbotSurfaceSuite());
  registry.registerSuite(kDRAWBOT_PathSuite, kDRAWBOT_PathSuite_Version1, &drawbotPathSuite());
}

}  // namespace ostra::hostsim
