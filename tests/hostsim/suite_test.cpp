/*
 * Checks the suites the Host lends through the basic suite in its in data. Each suite is given
 * only at its registered version and counted while held, and a test can refuse, replace or add
 * one. A failed acquisition must clear the caller's pointer, so tests seed that pointer with
 * kPoison first. The fixture builds one Host per test from a fake module, and outstandingSuites
 * and acquireLog show what the module would hold.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AE_EffectCBSuites.h"
#include "AE_EffectSuites.h"
#include "AE_GeneralPlug.h"
#include "DrawbotSuite.h"
#include "fake_module.h"
#include "hostsim/host.h"

namespace ostra::hostsim::test {
namespace {

// Suites are taken through pica_basicP, exactly as the module takes them.
class Suites : public ::testing::Test {
 protected:
  SPErr acquire(const char* name, int32_t version, const void** table) {
    return basic().AcquireSuite(name, version, table);
  }
  SPErr release(const char* name, int32_t version) { return basic().ReleaseSuite(name, version); }
  // The same basic suite the module receives, so these calls follow the module's own path.
  const SPBasicSuite& basic() { return *host.inData().pica_basicP; }

  FakeModule fake;
  Host host{fake.path()};
};

// Poison so a failed acquisition is seen to clear the pointer.
const void* const kPoison = &kPFANSISuite;

TEST_F(Suites, EveryHostSuiteIsLentAtItsVersionOnly) {
  const std::pair<const char*, int32_t> suites[] = {
      {kPFANSISuite, kPFANSISuiteVersion1},
      {kPFParamUtilsSuite, kPFParamUtilsSuiteVersion3},
      {kAEGPPFInterfaceSuite, kAEGPPFInterfaceSuiteVersion1},
      {kAEGPEffectSuite, kAEGPEffectSuiteVersion2},
      {kAEGPStreamSuite, kAEGPStreamSuiteVersion2},
      {kAEGPDynamicStreamSuite, kAEGPDynamicStreamSuiteVersion2},
      {kPFHandleSuite, kPFHandleSuiteVersion1},
      {kPFAppSuite, kPFAppSuiteVersion4},
      {kPFEffectCustomUISuite, kPFEffectCustomUISuiteVersion1},
      {kDRAWBOT_DrawSuite, kDRAWBOT_DrawSuite_Version1},
      {kDRAWBOT_SupplierSuite, kDRAWBOT_SupplierSuite_Version1},
      {kDRAWBOT_SurfaceSuite, kDRAWBOT_SurfaceSuite_Version2},
      {kDRAWBOT_PathSuite, kDRAWBOT_PathSuite_Version1},
  };
  int held = 0;
  for (const auto& [name, version] : suites) {
    const void* table = kPoison;
    EXPECT_EQ(acquire(name, version, &table), 0) << name;
    EXPECT_NE(table, nullptr) << name;
    // Each successful acquisition adds one hold, and the failed one below adds none, as the next
    // iteration's check shows.
    EXPECT_EQ(host.outstandingSuites(), ++held);
    table = kPoison;
    // One version above the registered one is refused, and the pointer is reset to null rather
    // than left at kPoison.
    EXPECT_NE(acquire(name, version + 1, &table), 0) << name << " at another version";
    EXPECT_EQ(table, nullptr) << name;
  }
  // One release per acquisition brings the count back to zero.
  for (const auto& [name, version] : suites) EXPECT_EQ(release(name, version), 0) << name;
  EXPECT_EQ(host.outstandingSuites(), 0);
}

TEST_F(Suites, TheAnsiSuiteWritesIntoTheCallersBuffer) {
  const void* table = nullptr;
  ASSERT_EQ(acquire(kPFANSISuite, kPFANSISuiteVersion1, &table), 0);
  const auto* ansi = static_cast<const PF_ANSICallbacksSuite1*>(table);
  char text[256];
  // sprintf returns the character count, 10 for "Ostra v1.0".
  EXPECT_EQ(ansi->sprintf(text, "%s v%d.%d", "Ostra", 1, 0), 10);
  EXPECT_STREQ(text, "Ostra v1.0");
  release(kPFANSISuite, kPFANSISuiteVersion1);
}

TEST_F(Suites, ARefusedSuiteFailsUntilAllowedAgain) {
  host.refuseSuite(kPFANSISuite);
  const void* table = kPoison;
  EXPECT_NE(acquire(kPFANSISuite, kPFANSISuiteVersion1, &table), 0);
  EXPECT_EQ(table, nullptr);
  EXPECT_EQ(host.outstandingSuites(), 0);

  // The module sees the refusal: its About fails and writes nothing.
  EXPECT_NE(host.send(PF_Cmd_ABOUT).err, PF_Err_NONE);
  // The About message stays empty because the call failed before writing anything.
  EXPECT_STREQ(host.outData().return_msg, "");

  // Passing false lifts the refusal.
  host.refuseSuite(kPFANSISuite, false);
  EXPECT_EQ(host.send(PF_Cmd_ABOUT).err, PF_Err_NONE);
  EXPECT_EQ(host.outstandingSuites(), 0);
}

TEST_F(Suites, RegisteringReplacesOrAddsATable) {
  const PF_ANSICallbacksSuite1 replacement{};
  host.registerSuite(kPFANSISuite, kPFANSISuiteVersion1, &replacement);
  host.registerSuite("Test Suite", 4, nullptr);  // lent, but as a null table

  const void* table = nullptr;
  EXPECT_EQ(acquire(kPFANSISuite, kPFANSISuiteVersion1, &table), 0);
  // The registered table replaces the built-in one, so its own address comes back.
  EXPECT_EQ(table, &replacement);
  table = kPoison;
  EXPECT_EQ(acquire("Test Suite", 4, &table), 0);
  // The acquisition succeeds, so the null here is the lent table and not a cleared pointer.
  EXPECT_EQ(table, nullptr);
  // Neither is released, so both stay outstanding on this fixture's Host.
  EXPECT_EQ(host.outstandingSuites(), 2);
}

// Unbalanced releases must not hide a suite that was never released.
TEST_F(Suites, OutstandingCountsOnlyReleasesOfHeldSuites) {
  const void* table = nullptr;
  // Releasing a suite that was never acquired fails and must not lower the count of what is held.
  EXPECT_NE(release(kPFHandleSuite, kPFHandleSuiteVersion1), 0);
  ASSERT_EQ(acquire(kPFHandleSuite, kPFHandleSuiteVersion1, &table), 0);
  ASSERT_EQ(acquire(kPFAppSuite, kPFAppSuiteVersion4, &table), 0);
  EXPECT_EQ(release(kPFHandleSuite, kPFHandleSuiteVersion1), 0);
  EXPECT_NE(release(kPFHandleSuite, kPFHandleSuiteVersion1), 0);
  // Handle was acquired once and released once; the extra release fails, so only App stays held.
  EXPECT_EQ(host.outstandingSuites(), 1);

  // The log keeps every call in order, refused ones included.
  EXPECT_EQ(host.acquireLog(), (std::vector<std::string>{
                                   "Release PF Handle Suite v2",
                                   "Acquire PF Handle Suite v2",
                                   "Acquire PF AE App Suite v6",
                                   "Release PF Handle Suite v2",
                                   "Release PF Handle Suite v2",
                               }));
}

TEST(SuitesWithoutHost, FailOnceTheHostIsGone) {
  FakeModule fake;
  auto host = std::make_unique<Host>(fake.path());
  // Copies the function pointer itself, which stays callable after the Host is destroyed.
  const auto acquireSuite = host->inData().pica_basicP->AcquireSuite;
  host.reset();
  const void* table = kPoison;
  // Called with no Host alive, it fails and still clears the table pointer.
  EXPECT_NE(acquireSuite(kPFANSISuite, kPFANSISuiteVersion1, &table), 0);
  EXPECT_EQ(table, nullptr);
}

}  // namespace
}  // namespace ostra::hostsim::test
