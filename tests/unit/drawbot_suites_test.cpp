// The Drawbot suite set is taken in order up to the first refusal, the user is told which one
// is missing, and exactly what was taken is given back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/ui/drawbot_suites.h"

using Kestrix::Bevel::acquireDrawbotSuites;
using Kestrix::Bevel::DrawbotSuiteSet;
using Kestrix::Bevel::releaseDrawbotSuites;

namespace {

// The address of this variable is lent as every suite table; its contents are never read.
int table = 0;
// Each call is logged as "acquire <name> <version>" or "release <name> <version>" in call order,
// so the tests can compare whole sequences.
std::vector<std::string> calls;
std::string refused;
std::string lentNull;

// A refused name returns before *suite is written, while a lentNull name succeeds but writes a
// null table.
SPErr acquire(const char* name, int32_t version, const void** suite) {
  calls.push_back("acquire " + std::string(name) + " " + std::to_string(version));
  if (name == refused) return 1;
  *suite = name == lentNull ? nullptr : &table;
  return 0;
}

SPErr release(const char* name, int32_t version) {
  calls.push_back("release " + std::string(name) + " " + std::to_string(version));
  return 0;
}

class DrawbotSuiteSetTest : public ::testing::Test {
 protected:
  // Clears the previous test's globals and routes in.pica_basicP to this fake, which is how the
  // code under test reaches acquire and release.
  void SetUp() override {
    calls.clear();
    refused.clear();
    lentNull.clear();
    basic.AcquireSuite = acquire;
    basic.ReleaseSuite = release;
    in.pica_basicP = &basic;
  }
  SPBasicSuite basic{};
  PF_InData in{};
  PF_OutData out{};
};

// Each entry matches the logged name plus version, in the order the set is expected to take the
// suites.
const char* const kOrder[] = {"DRAWBOT Draw Suite 1", "DRAWBOT Supplier Suite 1",
                              "DRAWBOT Surface Suite 2", "DRAWBOT Path Suite 1"};

TEST_F(DrawbotSuiteSetTest, TakesAllFourInOrderAndGivesThemBackInTheSameOrder) {
  {
    // The set acquires in its constructor and releases in its destructor; the inner scope ends
    // before the log is checked.
    DrawbotSuiteSet set(&in, &out);
    EXPECT_EQ(set.error(), PF_Err_NONE);
    EXPECT_NE(set.suites().path_suiteP, nullptr);
  }
  std::vector<std::string> expected;
  for (const char* suite : kOrder) expected.push_back(std::string("acquire ") + suite);
  for (const char* suite : kOrder) expected.push_back(std::string("release ") + suite);
  EXPECT_EQ(calls, expected);
  // On success no message flag is raised.
  EXPECT_EQ(out.out_flags, 0);
}

struct Missing {
  const char* name;
  bool refusedOutright;  // else lent as a null table
};

class DrawbotSuiteMissing : public DrawbotSuiteSetTest,
                            public ::testing::WithParamInterface<Missing> {};

TEST_P(DrawbotSuiteMissing, StopsThereTellsTheUserAndReleasesOnlyWhatItHolds) {
  const Missing& missing = GetParam();
  (missing.refusedOutright ? refused : lentNull) = missing.name;
  {
    DrawbotSuiteSet set(&in, &out);
    EXPECT_EQ(set.error(), PF_Err_BAD_CALLBACK_PARAM);
  }
  std::vector<std::string> acquired, released;
  for (const std::string& call : calls) {
    (call.starts_with("acquire") ? acquired : released).push_back(call.substr(8));
  }
  ASSERT_FALSE(acquired.empty());
  // The last acquisition is the missing suite; cutting at the last space drops its version.
  EXPECT_EQ(acquired.back().substr(0, acquired.back().rfind(' ')), missing.name);
  // Acquisition stopped at the missing suite after taking the earlier ones in kOrder's order.
  for (std::size_t i = 0; i < acquired.size(); ++i) EXPECT_EQ(acquired[i], kOrder[i]);
  // What was taken comes back in order; a null table is given back at once.
  std::vector<std::string> expectedBack(acquired.begin(), acquired.end() - 1);
  // A null table was still acquired, so it is given back first. For example, with Surface lent
  // null the acquisitions are Draw, Supplier and Surface, and the releases are Surface, Draw and
  // Supplier.
  if (!missing.refusedOutright) expectedBack.insert(expectedBack.begin(), acquired.back());
  EXPECT_EQ(released, expectedBack);

  // The version is read from the log, for example "2" from "DRAWBOT Surface Suite 2", so the
  // expected message does not hardcode it.
  const std::string version = acquired.back().substr(acquired.back().rfind(' ') + 1);
  EXPECT_EQ(std::string(out.return_msg),
            "Not able to acquire suite " + std::string(missing.name) + " version " + version);
  EXPECT_EQ(out.out_flags, PF_OutFlag_DISPLAY_ERROR_MESSAGE);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawbotSuiteMissing,
                         ::testing::Values(Missing{"DRAWBOT Draw Suite", true},
                                           Missing{"DRAWBOT Supplier Suite", true},
                                           Missing{"DRAWBOT Surface Suite", false},
                                           Missing{"DRAWBOT Path Suite", true}),
                         [](const auto& missing) {
                           // Spaces become underscores, for example "DRAWBOT_Draw_Suite", because
                           // gtest parameter names allow only letters, digits and underscores.
                           std::string name = missing.param.name;
                           for (char& c : name) c = c == ' ' ? '_' : c;
                           return name;
                         });

TEST_F(DrawbotSuiteSetTest, ANullDestinationOrNoBasicSuiteIsReportedNotFollowed) {
  // A null destination is reported before the host is asked for anything.
  EXPECT_EQ(acquireDrawbotSuites(&in, &out, nullptr), PF_Err_UNRECOGNIZED_PARAM_TYPE);
  EXPECT_STREQ(out.return_msg, "NULL suite pointer passed to acquireDrawbotSuites");
  EXPECT_TRUE(calls.empty());

  in.pica_basicP = nullptr;
  DRAWBOT_Suites suites{};
  // Without a basic suite, acquisition fails at the first suite without calling the host.
  EXPECT_EQ(acquireDrawbotSuites(&in, &out, &suites), PF_Err_BAD_CALLBACK_PARAM);
  EXPECT_STREQ(out.return_msg, "Not able to acquire suite DRAWBOT Draw Suite version 1");
  // Releasing a set that holds nothing, with no basic suite, succeeds quietly.
  EXPECT_EQ(releaseDrawbotSuites(&in, &out, &suites), PF_Err_NONE);
  EXPECT_TRUE(calls.empty());

  // Suites held when the basic suite went away cannot be given back; the user hears of it.
  in.pica_basicP = &basic;
  ASSERT_EQ(acquireDrawbotSuites(&in, &out, &suites), PF_Err_NONE);
  in.pica_basicP = nullptr;
  // The output is cleared so that the message and flag checked below come only from the release.
  out = {};
  EXPECT_EQ(releaseDrawbotSuites(&in, &out, &suites), PF_Err_NONE);
  EXPECT_STREQ(out.return_msg, "Not able to release suite.");
  EXPECT_EQ(out.out_flags, PF_OutFlag_DISPLAY_ERROR_MESSAGE);
  // Even when release cannot reach the host, the suite slots are cleared.
  EXPECT_EQ(suites.drawbot_suiteP, nullptr);
}

}  // namespace
