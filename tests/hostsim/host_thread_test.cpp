/*
 * Exercises the Host from threads other than the one that built it. HostThread runs each job on
 * one persistent worker and returns only after the job ends, rethrowing anything the job throws.
 * The tests use it to move calls between threads and check that each call makes a host GL context
 * current and releases it afterwards. Calls from several threads are served one at a time, unless
 * the host's multi-frame preference and the effect's declarations both allow Renders side by side.
 * In that case each Render gets a host context of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "case_name.h"
#include "fake_module.h"
#include "fake_probe.h"
#include "hostsim/host.h"
#include "hostsim/host_thread.h"

namespace ostra::hostsim::test {
namespace {

TEST(HostThread, RunsEveryJobOnTheSamePersistentThread) {
  HostThread worker;
  std::thread::id first;
  std::thread::id second;
  worker.run([&] { first = std::this_thread::get_id(); });
  // A job that throws reaches the caller through run, and the worker survives: the next job still
  // runs on the same thread.
  EXPECT_THROW(worker.run([] { throw std::runtime_error("job failed"); }), std::runtime_error);
  worker.run([&] { second = std::this_thread::get_id(); });
  EXPECT_EQ(first, worker.id());
  EXPECT_EQ(second, first);
  // None of the jobs ran on the calling thread.
  EXPECT_NE(first, std::this_thread::get_id());
}

// The host context travels: each call makes it current on its thread and lets it go after, or
// the next thread could not take it.
TEST(HostThreads, EachThreadMeetsTheHostContext) {
  FakeModule fake;
  Host host(fake.path());
  HostThread threads[3];
  // Global Setup runs on the first thread, probes on all three in turn and Setdown on the last, so
  // the context must follow the calls from thread to thread.
  threads[0].run([&] { ASSERT_EQ(host.send(PF_Cmd_GLOBAL_SETUP).err, PF_Err_NONE); });
  for (int round = 0; round < 6; ++round) {
    // round % 3 cycles 0, 1, 2, 0, 1, 2: each thread calls twice, and every call follows one made
    // on another thread.
    threads[round % 3].run([&] {
      FakeProbe probe;
      const CallResult result = host.send(kProbeCmd, nullptr, nullptr, &probe);
      EXPECT_EQ(result.err, kProbeCmd);
      EXPECT_TRUE(result.hostContextCurrent);
      // The probe records the context current inside the call; it must be the host's own.
      EXPECT_EQ(probe.seenContext, host.hostGLContext());
      // Checked on the worker after send returns, so it proves the call released the context from
      // this thread.
      EXPECT_EQ(wglGetCurrentContext(), nullptr);
    });
  }
  threads[2].run([&] { EXPECT_EQ(host.send(PF_Cmd_GLOBAL_SETDOWN).err, PF_Err_NONE); });
}

TEST(HostThreads, CallsFromSeveralThreadsAtOnceAreServedOneAtATime) {
  FakeModule fake;
  Host host(fake.path());
  ASSERT_EQ(host.send(PF_Cmd_GLOBAL_SETUP).err, PF_Err_NONE);

  constexpr int kThreads = 4;
  constexpr int kCalls = 25;
  // Each thread writes only its own slot, so these vectors need no lock; they are read only after
  // every join.
  std::vector<int> served(kThreads, 0);
  std::vector<int> overlapped(kThreads, 0);
  std::vector<std::string> failures(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      try {
        for (int call = 0; call < kCalls; ++call) {
          FakeProbe probe;
          const CallResult result = host.send(kProbeCmd, nullptr, nullptr, &probe);
          // A call counts only if it both answered with the probe command and had the host context
          // current.
          served[t] += result.err == kProbeCmd && result.hostContextCurrent;
          // The probe flags a call that found another call already inside the entry point;
          // serialized calls never overlap.
          overlapped[t] += probe.overlapped;
        }
      } catch (const std::exception& error) {
        // Caught inside the thread, where an uncaught throw would end the process, and reported
        // after join.
        failures[t] = error.what();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(failures[t], "") << "thread " << t;
    EXPECT_EQ(served[t], kCalls) << "thread " << t;
    EXPECT_EQ(overlapped[t], 0) << "thread " << t;
  }
  EXPECT_EQ(host.send(PF_Cmd_GLOBAL_SETDOWN).err, PF_Err_NONE);
}

struct ConcurrencyCase {
  std::string what;
  bool hostPrefers;   // the host's multi-frame rendering preference
  bool piplDeclares;  // the PiPL's "eGL2" carries the flag; Global Setup always declares it
  bool sideBySide;
};

class ConcurrentRenders : public ::testing::TestWithParam<ConcurrencyCase> {};

// Renders sent together from three threads run side by side only when the host prefers it and
// the effect declares it in both places, and then the interface's commands sent meanwhile from a
// fourth thread run beside them too. Side by side, each Render meets a host context of its own,
// current and put back, and keeps its own in data; otherwise every call takes its turn.
TEST_P(ConcurrentRenders, RunSideBySideOnlyWhenTheHostAndTheEffectBothAskForIt) {
  const ConcurrencyCase& c = GetParam();
  std::vector<PiplRecord> records = fakeRecords();
  for (PiplRecord& record : records) {
    // Only eGL2 is edited, and only when the case declares threaded rendering; the added flag sits
    // beside the fake's usual flag2 bit.
    if (record.key == "eGL2" && c.piplDeclares) {
      record.data = u32le(PF_OutFlag2_PARAM_GROUP_START_COLLAPSED_FLAG |
                          PF_OutFlag2_SUPPORTS_THREADED_RENDERING);
    }
  }
  FakeModule fake(piplBlob(records));
  Host host(fake.path());
  // The preference is set before Global Setup, and rendersConcurrently is read once Global Setup
  // has run.
  host.setMultiFrameRendering(c.hostPrefers);
  ASSERT_EQ(host.send(PF_Cmd_GLOBAL_SETUP).err, PF_Err_NONE);
  EXPECT_EQ(host.rendersConcurrently(), c.sideBySide);

  constexpr int kRenders = 3;
  FakeProbe probes[kRenders];
  CallResult results[kRenders];
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kRenders; ++i) {
    threads.emplace_back([&, i] {
      // Each thread renders from its own copy of in data with a distinct time, 100 to 102, so the
      // probe's seenTime shows whose data each Render saw.
      PF_InData in = host.inData();
      in.current_time = 100 + i;
      ready.fetch_add(1);
      while (ready.load() < kRenders) std::this_thread::yield();
      results[i] = host.sendRender(in, nullptr, nullptr, &probes[i]);
      EXPECT_EQ(wglGetCurrentContext(), nullptr) << "none current after the call";
    });
  }
  // The interface's command, again and again until the Renders are done.
  std::atomic<bool> rendersDone{false};
  int interfaceCalls = 0;
  int interfaceClean = 0;
  bool interfaceBeside = false;
  std::thread interface([&] {
    while (ready.load() < kRenders) std::this_thread::yield();
    while (!rendersDone.load()) {
      FakeProbe probe;
      const CallResult result = host.send(kProbeCmd, nullptr, nullptr, &probe);
      ++interfaceCalls;
      interfaceClean += result.err == kProbeCmd && result.hostContextCurrent;
      interfaceBeside = interfaceBeside || probe.overlapped;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  for (std::thread& thread : threads) thread.join();
  rendersDone = true;
  interface.join();
  EXPECT_GT(interfaceCalls, 0);
  EXPECT_EQ(interfaceClean, interfaceCalls);
  EXPECT_EQ(interfaceBeside, c.sideBySide) << "the interface's commands beside the Renders";

  std::set<HGLRC> seen;
  for (int i = 0; i < kRenders; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(results[i].err, PF_Err_NONE);
    EXPECT_TRUE(results[i].hostContextCurrent);
    EXPECT_EQ(probes[i].seenTime, 100 + i);
    EXPECT_NE(probes[i].seenContext, nullptr);
    if (c.sideBySide) {
      // peakInside is the most calls the probe saw inside at once: at least 2 side by side,
      // exactly 1 when every call waits its turn.
      EXPECT_GE(probes[i].peakInside, 2);
    } else {
      EXPECT_EQ(probes[i].peakInside, 1);
    }
    seen.insert(probes[i].seenContext);
  }
  if (c.sideBySide) {
    // Side by side, there are three distinct contexts, each one owned by the host; otherwise every
    // Render shares the single host context.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kRenders)) << "a host context each";
    const std::vector<HGLRC> all = host.hostGLContexts();
    for (HGLRC context : seen) EXPECT_NE(std::find(all.begin(), all.end(), context), all.end());
  } else {
    EXPECT_EQ(seen, std::set<HGLRC>{host.hostGLContext()});
  }
  // Every suite the Renders and the interface calls acquired has been released.
  EXPECT_EQ(host.outstandingSuites(), 0);
  EXPECT_EQ(host.send(PF_Cmd_GLOBAL_SETDOWN).err, PF_Err_NONE);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConcurrentRenders,
                         ::testing::Values(ConcurrencyCase{"host and effect ask", true, true, true},
                                           ConcurrencyCase{"host does not ask", false, true, false},
                                           ConcurrencyCase{"PiPL does not declare", true, false,
                                                           false}),
                         NameByWhat());

}  // namespace
}  // namespace ostra::hostsim::test
