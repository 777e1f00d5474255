// What the tests and the fake effect module agree on: the probe command and its extra record.
#pragma once

#include "AE_Effect.h"
#include "platform/win32.h"

namespace ostra::hostsim::test {

// The fake answers this command with its number, so a test sees the call arrive.
inline constexpr PF_Cmd kProbeCmd = PF_Cmd_COMPLETELY_GENERAL;

// What the probe leaves current when it returns. Each first makes the fake's own context
// current (it needs Global Setup for that), as a GPU command would.
enum class ProbeAction { Restore, LeaveOwnCurrent, LeaveNoneCurrent };

struct FakeProbe {
  ProbeAction action = ProbeAction::Restore;
  HGLRC seenContext = nullptr;  // current when the call arrived
  HDC seenDC = nullptr;
  bool overlapped = false;  // another call was inside the module at the same time
  // Render only (it takes the probe as its extra): in_data's time, and the most calls inside the
  // module at once while it stayed there.
  A_long seenTime = 0;
  int peakInside = 0;
};

// How long the fake's Render stays inside, so that Renders sent together meet there.
inline constexpr int kFakeRenderMs = 300;

}  // namespace ostra::hostsim::test
