// A user's change through the host: supervised parameters send User Changed Param with the
// current records, and the visibility follows; others send nothing. Changes the host makes
// itself (an undo, a keyframed popup as time moves) reach the effect as Update Params UI, which
// it asks for, and the visibility follows them too.
#include <gtest/gtest.h>

#include "tests/integration/module_fixture.h"

namespace {

ostra::hostsim::ParamValue choice(int value) {
  ostra::hostsim::ParamValue v;
  v.v[0] = value;
  return v;
}

using UserChangeTest = ostra::test::ModuleTest;

TEST_F(UserChangeTest, SupervisedChangesReachTheEffectAndOthersDoNot) {
  ASSERT_EQ(host().send(PF_Cmd_PARAMS_SETUP).err, PF_Err_NONE);

  EXPECT_EQ(host().changeParam(4, choice(30)).err, PF_Err_NONE);  // Bevel End: not supervised
  EXPECT_TRUE(host().paramUIUpdates().updates().empty());

  const ostra::hostsim::CallResult golden = host().changeParam(16, choice(3));  // Golden
  EXPECT_EQ(golden.err, PF_Err_NONE);
  EXPECT_FALSE(host().paramUIUpdates().updates().empty());
  EXPECT_TRUE(host().streamHidden(17));
  EXPECT_TRUE(host().streamHidden(18));
  EXPECT_FALSE(host().streamHidden(19));
  EXPECT_FALSE(host().streamHidden(20));

  host().changeParam(35, choice(2));  // L2 Parallel Light
  EXPECT_FALSE(host().streamHidden(38));
  host().changeParam(35, choice(1));
  EXPECT_TRUE(host().streamHidden(38));
}

// Map Type (16) to Golden shows Map Size (19) and hides Color (17); the undo puts Color back
// without a user's change, and only Update Params UI can tell the effect.
TEST_F(UserChangeTest, AnUndoReachesTheControlsThroughUpdateParamsUI) {
  ASSERT_EQ(host().send(PF_Cmd_PARAMS_SETUP).err, PF_Err_NONE);
  ASSERT_TRUE(host().sendsParamsUIUpdates());
  host().changeParam(16, choice(3));  // Golden
  ASSERT_TRUE(host().streamHidden(17));
  const ostra::hostsim::CallResult undo = host().changeParamByHost(16, choice(1));  // Color
  EXPECT_EQ(undo.err, PF_Err_NONE);
  EXPECT_TRUE(undo.served);
  EXPECT_FALSE(host().streamHidden(17));
  EXPECT_TRUE(host().streamHidden(19));
}

// Map Type keyframed from Color at 0 s to Custom Layer at 1 s (a popup holds its value to the
// next keyframe): moving the time indicator past 1 s shows the Map Layer (18) and hides Color,
// and moving back shows Color again.
TEST_F(UserChangeTest, AKeyframedPopupShowsItsControlsAsTimeMoves) {
  ASSERT_EQ(host().send(PF_Cmd_PARAMS_SETUP).err, PF_Err_NONE);
  host().params().addKeyframe(16, 0.0, choice(1));
  host().params().addKeyframe(16, 1.0, choice(2));
  ASSERT_EQ(host().moveCurrentTime(0.0).err, PF_Err_NONE);
  EXPECT_FALSE(host().streamHidden(17));
  EXPECT_TRUE(host().streamHidden(18));
  ASSERT_EQ(host().moveCurrentTime(1.5).err, PF_Err_NONE);
  EXPECT_TRUE(host().streamHidden(17));
  EXPECT_FALSE(host().streamHidden(18));
  ASSERT_EQ(host().moveCurrentTime(0.5).err, PF_Err_NONE);
  EXPECT_FALSE(host().streamHidden(17));
  EXPECT_TRUE(host().streamHidden(18));
}

}  // namespace
