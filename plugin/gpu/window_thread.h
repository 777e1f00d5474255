// The module's own thread for its hidden windows. A window belongs to the thread that made it:
// only that thread may destroy it, and the window goes when that thread ends. The host's render
// threads come and go, and Global Setdown runs on whichever thread the host picks, so no window
// of ours is made on them: this one thread, started when a window is first needed and ended at
// Global Setdown, makes and destroys every one, and the contexts are made and used on the
// windows' device contexts from the render threads.
#pragma once

#include <functional>

namespace Kestrix::Bevel {

// Runs `job` on the window thread and waits for it, starting the thread first when none runs;
// what `job` throws is thrown here. Any thread may call it, several at once: jobs run one at a
// time. Throws GLContextFault when no thread can be started.
void runOnWindowThread(const std::function<void()>& job);

// Ends the window thread, if one runs; the next job starts another. Called once every window of
// ours is destroyed: the thread's windows would go with it.
void stopWindowThread();

}  // namespace Kestrix::Bevel
