// The header's events: only the Effect Controls window counts; a click opens the maker's page,
// the cursor becomes a pointing hand, and a draw is marked handled and gives back every
// suite and object, whichever Drawbot call fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/integration/header_fixture.h"

using namespace ostra::test;
using ostra::hostsim::EffectEvent;
using ostra::hostsim::EventWindow;

namespace {

// Both the no-area case and the parameter title row are sent from the Effect Controls window. Each
// draw must return no error, leave the flags at kUntouchedFlags instead of marking the draw
// handled, and leave the canvas blank.
TEST_F(HeaderTest, ATitleRowDrawDrawsNothingAndLeavesTheFlagsAlone) {
  for (A_long area : {PF_EA_NONE, PF_EA_PARAM_TITLE}) {
    EffectEvent draw = drawEvent(place(EventWindow::EffectControls, area));
    EXPECT_EQ(send(draw).err, PF_Err_NONE);
    EXPECT_EQ(draw.extra().evt_out_flags, kUntouchedFlags);
    EXPECT_TRUE(blank(*draw.canvas()));
  }
  // These checks run once after both draws. No Drawbot call and no suite acquisition may be
  // recorded, so the handler must return before it acquires anything.
  EXPECT_TRUE(host().drawbot().calls().empty());
  EXPECT_TRUE(host().acquireLog().empty());
}

TEST_F(HeaderTest, EventsFromTheCompositionAndLayerWindowsDoNothing) {
  for (EventWindow window : {EventWindow::Composition, EventWindow::Layer}) {
    EffectEvent events[] = {drawEvent(place(window)), EffectEvent::click(place(window), {20, 20}),
                            EffectEvent::adjustCursor(place(window), {20, 20})};
    for (EffectEvent& event : events) {
      // The flags start at a known value so that any write by the handler shows, including
      // clearing them.
      event.extra().evt_out_flags = kUntouchedFlags;
      // The whole record is copied so the cursor field can be compared after the send for every
      // kind of event.
      const PF_EventExtra before = event.extra();
      EXPECT_EQ(send(event).err, PF_Err_NONE);
      EXPECT_EQ(event.extra().evt_out_flags, kUntouchedFlags);
      EXPECT_EQ(event.extra().u.adjust_cursor.set_cursor, before.u.adjust_cursor.set_cursor);
      // Only events that carry a canvas are checked for blankness.
      if (event.canvas() != nullptr) {
        EXPECT_TRUE(blank(*event.canvas()));
      }
    }
  }
#if !defined(_WIN32)
  // The shell's calls are recorded only on the non-Windows platform. An empty list shows that no
  // click from these windows reached the shell.
  EXPECT_TRUE(ostra::platform::shellCalls().empty());
#endif
  EXPECT_TRUE(host().drawbot().calls().empty());
  EXPECT_TRUE(host().acquireLog().empty());
}

TEST_F(HeaderTest, EachClickOpensTheWebAddressOnceWhereverItFalls) {
#if defined(_WIN32)
  GTEST_SKIP() << "on Windows a click opens the page through the system's shell, which under "
                  "Wine starts its browser; the Linux platform records the call instead";
#else
  // The first and third points are the same, so a second click at one spot must open the page
  // again rather than be dropped.
  const PF_Point points[] = {{12, 20}, {200, 50}, {12, 20}};
  for (std::size_t i = 0; i < std::size(points); ++i) {
    EffectEvent click = EffectEvent::click(place(), points[i]);
    click.extra().evt_out_flags = kUntouchedFlags;
    EXPECT_EQ(send(click).err, PF_Err_NONE);
    // Unlike a draw, a click leaves the flags as they were.
    EXPECT_EQ(click.extra().evt_out_flags, kUntouchedFlags);
    // ASSERT stops the loop at the first click that adds no shell call or more than one, since the
    // later counts would all be off.
    ASSERT_EQ(ostra::platform::shellCalls().size(), i + 1);
  }
  // Every recorded call must carry the same arguments, with no parameters and no directory.
  for (const auto& call : ostra::platform::shellCalls()) {
    EXPECT_EQ(call.operation, "") << "the default action";
    EXPECT_EQ(call.file, kWebAddress);
    EXPECT_EQ(call.parameters, "");
    EXPECT_EQ(call.directory, "");
    EXPECT_EQ(call.showCommand, 5);
  }
  // A click acquires no suite.
  EXPECT_TRUE(host().acquireLog().empty());
#endif
}

TEST_F(HeaderTest, OverTheHeaderTheCursorIsThePointingHand) {
  EffectEvent cursor = EffectEvent::adjustCursor(place(), {100, 30});
  EXPECT_EQ(send(cursor).err, PF_Err_NONE);
  EXPECT_EQ(cursor.extra().u.adjust_cursor.set_cursor, 23);
}

// Every call of a draw in turn is made to fail. Failed object creations raise, so the draw ends
// with an error and unmarked; any other failure only skips what it concerns, and the draw is
// marked handled. The host hears the logo's supplier failure, nothing else. Every object and
// suite comes back, except an object whose release failed.
TEST_F(HeaderTest, ADrawIsMarkedHandledAndGivesEverythingBackWhicheverDrawbotCallFails) {
  ostra::hostsim::DrawbotHost& drawbot = host().drawbot();
  // An undisturbed draw runs first, to record the full call sequence that the loop below replays.
  EffectEvent good = drawEvent();
  ASSERT_EQ(send(good).err, PF_Err_NONE);
  EXPECT_EQ(good.extra().evt_out_flags, PF_EO_HANDLED_EVENT);
  EXPECT_EQ(drawbot.liveObjects(), 0);
  const std::vector<std::string> calls = drawbot.calls();
  // The search skips the first NewPath. The call just before the second NewPath is taken as the
  // logo's supplier request, and the next line checks that it really is a GetSupplier.
  const auto secondPath =
      std::find(std::find(calls.begin(), calls.end(), "NewPath") + 1, calls.end(), "NewPath");
  ASSERT_NE(secondPath, calls.end());
  const std::size_t logoSupplier = static_cast<std::size_t>(secondPath - calls.begin()) - 1;
  ASSERT_EQ(calls[logoSupplier], "GetSupplier");

  // The count starts at 1 because call n is recorded at index n - 1 and is the one failNthCall
  // makes fail.
  for (std::size_t n = 1; n <= calls.size(); ++n) {
    const std::string& failing = calls[n - 1];
    SCOPED_TRACE("call " + std::to_string(n) + ", " + failing);
#ifdef OSTRA_HOST_SDK_HEADERS
    if (failing == "ReleaseObject") {
      std::printf(
          "call %zu (ReleaseObject) not made to fail: the host's own holders throw from "
          "their destructor, which ends the process\n",
          n);
      continue;
    }
#endif
    // A failed release leaves one object alive, and those objects add up over the iterations. Each
    // iteration therefore compares against its own starting count.
    const int liveBefore = drawbot.liveObjects();
    EffectEvent draw = drawEvent();
    // The flags are cleared so that the handled mark must come from this draw.
    draw.extra().evt_out_flags = PF_EO_NONE;
    drawbot.failNthCall(static_cast<int>(n));
    const PF_Err err = send(draw).err;

    const bool raised = failing.starts_with("New");
    // For example, a failing NewPath gives PF_Err_INTERNAL_STRUCT_DAMAGED, and a failing logo
    // GetSupplier gives the injected failure. Any other call, including a different GetSupplier,
    // gives PF_Err_NONE.
    const PF_Err expected = raised                  ? PF_Err_INTERNAL_STRUCT_DAMAGED
                            : n - 1 == logoSupplier ? ostra::hostsim::kDrawbotInjectedFailure
                                                    : PF_Err_NONE;
    EXPECT_EQ(err, expected);
    EXPECT_EQ(draw.extra().evt_out_flags, raised ? PF_EO_NONE : PF_EO_HANDLED_EVENT);
    // Only a failed ReleaseObject leaves exactly one more object alive.
    EXPECT_EQ(drawbot.liveObjects() - liveBefore, failing == "ReleaseObject" ? 1 : 0);
    EXPECT_EQ(host().outstandingSuites(), 0);
  }
}

TEST_F(HeaderTest, AMissingDrawbotSuiteIsReportedAndNothingIsDrawn) {
  // Each name and version pair is built into the expected message.
  const std::pair<const char*, int> suites[] = {{"DRAWBOT Draw Suite", 1},
                                                {"DRAWBOT Supplier Suite", 1},
                                                {"DRAWBOT Surface Suite", 2},
                                                {"DRAWBOT Path Suite", 1}};
  for (const auto& [name, version] : suites) {
    host().refuseSuite(name);
    // The out data is reset so that the message and flags come from this draw alone.
    host().outData() = {};
    EffectEvent draw = drawEvent();
    EXPECT_EQ(send(draw).err, PF_Err_BAD_CALLBACK_PARAM) << name;
    EXPECT_EQ(
        std::string(host().outData().return_msg),
        "Not able to acquire suite " + std::string(name) + " version " + std::to_string(version));
    EXPECT_EQ(host().outData().out_flags, PF_OutFlag_DISPLAY_ERROR_MESSAGE);
    EXPECT_EQ(draw.extra().evt_out_flags, kUntouchedFlags);
    EXPECT_TRUE(blank(*draw.canvas()));
    EXPECT_EQ(host().outstandingSuites(), 0);
    // The refusal is lifted so that each iteration refuses exactly one suite.
    host().refuseSuite(name, false);
  }
  // Across all four refusals no Drawbot call is made, so the suite check comes before any drawing.
  EXPECT_TRUE(host().drawbot().calls().empty());
}

TEST_F(HeaderTest, WithoutTheCustomUIOrAppSuiteADrawFailsWith516AndGivesEverythingBack) {
  // Unlike the Drawbot suites, no message is checked here. Only the error, the flags, the canvas
  // and the returned suites are.
  for (const char* suite : {"PF Effect Custom UI Suite", "PF AE App Suite"}) {
    host().refuseSuite(suite);
    EffectEvent draw = drawEvent();
    EXPECT_EQ(send(draw).err, PF_Err_BAD_CALLBACK_PARAM) << suite;
    EXPECT_EQ(draw.extra().evt_out_flags, kUntouchedFlags);
    EXPECT_TRUE(blank(*draw.canvas()));
    EXPECT_EQ(host().outstandingSuites(), 0);
    host().refuseSuite(suite, false);
  }
  EXPECT_TRUE(host().drawbot().calls().empty());
}

TEST_F(HeaderTest, WithoutADrawingReferenceNothingIsDrawnAndTheHostHearsItsError) {
  // The error code 99 is passed through unchanged to the host.
  host().eventContexts().failNextDrawingReference(99);
  EffectEvent draw = drawEvent();
  EXPECT_EQ(send(draw).err, 99);
  // Unlike a refused suite, this failure still marks the event handled.
  EXPECT_EQ(draw.extra().evt_out_flags, PF_EO_HANDLED_EVENT);
  EXPECT_TRUE(blank(*draw.canvas()));
  EXPECT_TRUE(host().drawbot().calls().empty());
  EXPECT_EQ(host().outstandingSuites(), 0);
}

}  // namespace
