/*
 * Checks that a Host loads a fake effect module, reads its listing from the PiPL beside it, fills
 * the in data it hands the entry point, and forwards commands through send, whose CallResult
 * carries the effect's error and whether the call was served. Only one Host may live at a time, so
 * each test makes and drops its own, and a failed load must free that slot again. Off Windows the
 * tests also make the platform's window and GL calls fail on demand and count live objects. This
 * shows the Host's GL context, window and class are made in full and released in full.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "case_name.h"
#include "fake_module.h"
#include "fake_probe.h"
#include "hostsim/ansi_suite.h"
#include "hostsim/host.h"
#if !defined(_WIN32)
#include "platform/control.h"
#endif

namespace ostra::hostsim::test {
namespace {

TEST(Host, ListsTheModuleAndFillsTheRecordsItSends) {
  FakeModule fake;
  Host host(fake.path());

  EXPECT_EQ(host.listing().name, "Fake Effect");
  EXPECT_EQ(host.listing().entryPoint, "EntryPointFunc");
  ASSERT_NE(host.entry(), nullptr);

  const PF_InData& in = host.inData();
  EXPECT_NE(in.effect_ref, nullptr);
  ASSERT_NE(in.pica_basicP, nullptr);
  ASSERT_NE(in.utils, nullptr);
  // The utils' ANSI table works rather than being a stub: sprintf formats into this caller's
  // buffer and strcpy returns the destination, as the C functions do.
  char text[kAnsiBufferSize] = {};
  in.utils->ansi.sprintf(text, "%s %d", "frame", 7);
  EXPECT_STREQ(text, "frame 7");
  EXPECT_STREQ(in.utils->ansi.strcpy(text, "copied"), "copied");
  // Time starts at zero with a step of 1 at scale 30, so one step is a thirtieth of a second;
  // downsampling of 1/1 on both axes means full resolution.
  EXPECT_EQ(in.current_time, 0);
  EXPECT_EQ(in.time_step, 1);
  EXPECT_EQ(in.time_scale, 30u);
  EXPECT_EQ(in.downsample_x.num, 1);
  EXPECT_EQ(in.downsample_x.den, 1u);
  EXPECT_EQ(in.downsample_y.num, 1);
  EXPECT_EQ(in.downsample_y.den, 1u);
  EXPECT_EQ(in.version.major, PF_AE_PLUG_IN_VERSION);
  EXPECT_EQ(in.version.minor, PF_AE_PLUG_IN_SUBVERS);

  // No command has run yet, so the out data must still equal a value-initialized PF_OutData byte
  // for byte.
  const PF_OutData zeroed{};
  EXPECT_EQ(std::memcmp(&host.outData(), &zeroed, sizeof(zeroed)), 0);
}

TEST(Host, SendsEachCommandToTheEntryPoint) {
  FakeModule fake;
  Host host(fake.path());

  FakeProbe probe;
  ASSERT_EQ(host.send(PF_Cmd_GLOBAL_SETUP).err, PF_Err_NONE);
  // The probe command answers with its own number as the error, which shows the entry point
  // received this exact command together with the probe passed as extra.
  EXPECT_EQ(host.send(kProbeCmd, nullptr, nullptr, &probe).err, kProbeCmd);
  EXPECT_EQ(host.send(PF_Cmd_ABOUT).err, PF_Err_NONE);
  // About fills out data's return_msg, so the message is read from there after the call, carriage
  // return included.
  EXPECT_STREQ(host.outData().return_msg, "Fake Effect v1.0\rby hostsim");
  EXPECT_EQ(host.send(PF_Cmd_GLOBAL_SETDOWN).err, PF_Err_NONE);
}

// Update Params UI goes only to an effect that asks for it, in its PiPL and, once Global Setup
// ran, in its out flags as well; the others are not called.
TEST(Host, SendsUpdateParamsUIOnlyToAnEffectThatAsks) {
  {
    FakeModule fake;
    Host host(fake.path());
    EXPECT_FALSE(host.sendsParamsUIUpdates());
    // Not asked for, the call is skipped (served is false) yet reports no error, so skipping is
    // not mistaken for a failure.
    const CallResult result = host.send(PF_Cmd_UPDATE_PARAMS_UI);
    EXPECT_FALSE(result.served);
    EXPECT_EQ(result.err, PF_Err_NONE);
  }
  std::vector<PiplRecord> records = fakeRecords();
  for (PiplRecord& record : records) {
    // Only the eGLO record changes: ORing the update flag into the fake's usual global flags makes
    // the PiPL ask.
    if (record.key == "eGLO") record.data = u32le(0x00008000 | PF_OutFlag_SEND_UPDATE_PARAMS_UI);
  }
  FakeModule asking(piplBlob(records));
  Host host(asking.path());
  EXPECT_TRUE(host.sendsParamsUIUpdates());
  EXPECT_TRUE(host.send(PF_Cmd_UPDATE_PARAMS_UI).served);
  // The fake's Global Setup leaves the flag out of its out flags: the two disagree.
  ASSERT_EQ(host.send(PF_Cmd_GLOBAL_SETUP).err, PF_Err_NONE);
  // Once Global Setup has run, the out flags count as well and lack the flag, so the host stops
  // sending.
  EXPECT_FALSE(host.sendsParamsUIUpdates());
  EXPECT_FALSE(host.send(PF_Cmd_UPDATE_PARAMS_UI).served);
  EXPECT_EQ(host.send(PF_Cmd_GLOBAL_SETDOWN).err, PF_Err_NONE);
}

// One way to fail a load: make builds the fake module, pathSuffix can steer the path away from it,
// and message is a part expected in the exception's text.
struct LoadFailure {
  const char* what;
  std::function<std::unique_ptr<FakeModule>()> make;
  std::string pathSuffix;  // appended to the module's path
  const char* message;
};

class HostLoadFailure : public ::testing::TestWithParam<LoadFailure> {};

// Each failure leaves nothing behind: the next Host can be made.
TEST_P(HostLoadFailure, ThrowsAndFreesTheHostSlot) {
  const LoadFailure& failure = GetParam();
  {
    std::unique_ptr<FakeModule> fake = failure.make();
    try {
      Host host(fake->path() + failure.pathSuffix);
      // Reached only if the constructor returned instead of throwing.
      FAIL() << "loaded a module with " << failure.what;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(failure.message), std::string::npos) << error.what();
    }
  }
  // Constructing a Host here would fail if the failed Host had kept the single slot.
  FakeModule good;
  EXPECT_NO_THROW(Host{good.path()});
}

// FakeModule(std::nullopt) writes no PiPL, and Bytes{1, 0} writes a two-byte one, shorter than any
// header.
const LoadFailure kLoadFailures[] = {
    {"no such file", [] { return std::make_unique<FakeModule>(); }, ".missing", "cannot load"},
    {"no PiPL beside it", [] { return std::make_unique<FakeModule>(std::nullopt); }, "",
     "cannot read the PiPL"},
    {"a malformed PiPL",
     [] {
       return std::make_unique<FakeModule>(Bytes{1, 0});
     },
     "", "truncated"},
    {"a PiPL naming another export",
     [] { return std::make_unique<FakeModule>(piplBlob(fakeRecords("EffectMain"))); }, "",
     "does not export EffectMain"},
};
INSTANTIATE_TEST_SUITE_P(Cases, HostLoadFailure, ::testing::ValuesIn(kLoadFailures), NameByWhat());

TEST(Host, OneLivesAtATime) {
  FakeModule fake;
  {
    Host first(fake.path());
    // A second Host while first lives throws logic_error rather than runtime_error, and must leave
    // first able to serve calls.
    EXPECT_THROW(Host{fake.path()}, std::logic_error);
    EXPECT_EQ(first.send(PF_Cmd_ABOUT).err, PF_Err_NONE);  // the refused one took nothing
  }
  EXPECT_NO_THROW(Host{fake.path()});
}

// Failing a call and counting live objects take the Linux platform's control surface; Windows has
// only the system's calls.
#if !defined(_WIN32)
class HostGLContextFailure
    : public ::testing::TestWithParam<std::pair<platform::Call, const char*>> {
 protected:
  // Clears the injected failure after each case so it cannot leak into the next.
  void TearDown() override { platform::reset(); }
};

// Whichever step fails, the steps before it are undone.
TEST_P(HostGLContextFailure, ReleasesWhatWasMade) {
  FakeModule fake;
  // Counts are taken before the failure is armed, so the comparison after ignores objects that
  // other tests left alive.
  const platform::Counts before = platform::counts();
  platform::failCall(GetParam().first);
  try {
    Host host(fake.path());
    FAIL() << "made a host GL context although " << GetParam().second << " failed";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().second), std::string::npos) << error.what();
  }
  const platform::Counts after = platform::counts();
  EXPECT_EQ(after.liveContexts, before.liveContexts);
  EXPECT_EQ(after.liveWindows, before.liveWindows);
  EXPECT_EQ(after.liveClasses, before.liveClasses);
}

using platform::Call;
std::string callName(const ::testing::TestParamInfo<std::pair<Call, const char*>>& param) {
  return param.param.second;
}
// One case per platform call used to build the Host's GL context; the thrown text must name the
// call that failed.
INSTANTIATE_TEST_SUITE_P(Calls, HostGLContextFailure,
                         ::testing::Values(std::pair{Call::RegisterClassExA, "RegisterClassExA"},
                                           std::pair{Call::CreateWindowExA, "CreateWindowExA"},
                                           std::pair{Call::GetDC, "GetDC"},
                                           std::pair{Call::ChoosePixelFormat, "ChoosePixelFormat"},
                                           std::pair{Call::SetPixelFormat, "SetPixelFormat"},
                                           std::pair{Call::wglCreateContext, "wglCreateContext"}),
                         callName);

TEST(Host, ReleasesItsGLContextWindowAndClass) {
  FakeModule fake;
  const platform::Counts before = platform::counts();
  {
    Host host(fake.path());
    EXPECT_EQ(platform::counts().liveContexts, before.liveContexts + 1);
    EXPECT_EQ(platform::counts().liveWindows, before.liveWindows + 1);
    EXPECT_EQ(platform::counts().liveClasses, before.liveClasses + 1);
  }
  const platform::Counts after = platform::counts();
  EXPECT_EQ(after.liveContexts, before.liveContexts);
  EXPECT_EQ(after.liveWindows, before.liveWindows);
  EXPECT_EQ(after.liveClasses, before.liveClasses);
  // Deleting the context is counted apart from the live count: contextsDeleted rises by exactly
  // one.
  EXPECT_EQ(after.contextsDeleted, before.contextsDeleted + 1);
}
#endif  // !defined(_WIN32)

}  // namespace
}  // namespace ostra::hostsim::test
