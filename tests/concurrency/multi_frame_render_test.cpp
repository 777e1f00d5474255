// Multi-frame rendering through the module, sent as a host that renders several frames at once
// sends it: four of the host's threads render four looks side by side, each look at a time of its
// own (keyframes of one instance), on a layer of its own size and at its own preview scale, while
// the host's interface draws the header and updates the parameters' interface. Every frame equals
// the frame of the same look rendered alone, byte for byte; no GL call raises an error; what each
// thread's context holds after a frame stays within what its first frame left; and Global Setdown
// from a fifth thread while the four are idle, or after they have ended, deletes every object in
// the context that made it and leaves no context, window or class of the module's.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "hostsim/effect_event.h"
#include "hostsim/host.h"
#include "hostsim/host_thread.h"
#include "hostsim/world.h"
#include "platform/control.h"
#include "tests/support/gl_tracker.h"

namespace {

using ostra::hostsim::CallResult;
using ostra::hostsim::Host;
using ostra::hostsim::HostThread;
using ostra::hostsim::ParamValue;
using ostra::hostsim::World;
using ostra::test::GlTracker;
using Clock = std::chrono::steady_clock;

// Values by the names the host lists (popups by choice number), the layer's full size and the
// host's preview factor.
struct Look {
  const char* name;
  int width;
  int height;
  A_u_long downsample;
  std::vector<std::pair<std::string, double>> values;
  bool mapLayer = false;
};

const Look kLooks[] = {
    {"defaults", 96, 64, 1, {}},
    {"golden, bevel end 12, smooth 4",
     80,
     96,
     1,
     {{"Map Type", 3}, {"Bevel End", 12}, {"Smooth", 4}}},
    {"rainbow, extrude 6, medium", 128, 72, 1, {{"Map Type", 5}, {"Extrude", 6}, {"Quality", 2}}},
    {"custom layer, low, preview 1/2",
     144,
     112,
     2,
     {{"Map Type", 2}, {"Quality", 3}, {"Edge Feather", 60}},
     true},
};
constexpr int kLookCount = static_cast<int>(std::size(kLooks));
// The instance's layer, which default points are placed on, whatever size each Render gets.
constexpr double kInstanceSize[2] = {128, 96};

// A ring beside a bar on transparency, coloured by position: outer and inner edges to bevel.
World artwork(int width, int height) {
  World world(width, height);
  for (A_long y = 0; y < height; ++y) {
    for (A_long x = 0; x < width; ++x) {
      const double u = (x + 0.5) / width;
      const double v = (y + 0.5) / height;
      const double r = std::hypot((u - 0.35) * width, (v - 0.5) * height) / std::min(width, height);
      const bool inside = (r > 0.12 && r < 0.4) || (u > 0.7 && u < 0.9 && v > 0.15 && v < 0.85);
      world.at(x, y) = {static_cast<A_u_char>(inside ? 255 : 0), static_cast<A_u_char>(255 * u),
                        static_cast<A_u_char>(255 * v), 96};
    }
  }
  return world;
}

// What one of the host's threads sends for a look: the layer at the delivered size, in data at
// the look's time and preview scale, the records with that layer, an output with padded rows.
struct RenderJob {
  RenderJob(Host& host, int look)
      : input(artwork(delivered(look).first, delivered(look).second)),
        output(input.width(), input.height(), input.width() * 4 + 8),
        in(host.inData()) {
    const Look& l = kLooks[look];
    in.current_time = static_cast<A_long>(look * in.time_scale);
    in.downsample_x = {1, l.downsample};
    in.downsample_y = {1, l.downsample};
    in.width = input.width();
    in.height = input.height();
    params = host.params().arrayAt(look, &input.def());
  }
  RenderJob(const RenderJob&) = delete;
  RenderJob& operator=(const RenderJob&) = delete;

  static std::pair<int, int> delivered(int look) {
    const Look& l = kLooks[look];
    const int scale = static_cast<int>(l.downsample);
    return {std::max(1, l.width / scale), std::max(1, l.height / scale)};
  }
  CallResult send(Host& host) {
    output.fill({0, 0, 0, 0});
    return host.sendRender(in, params.data(), &output.def());
  }

  World input;
  World output;
  PF_InData in;
  ostra::hostsim::ParamArray params;
};

// One host thread's run of one look.
struct ThreadRun {
  std::vector<std::pair<Clock::time_point, Clock::time_point>> spans;
  int failed = 0;     // an error, the host's context lost, or a write past the rows
  int differing = 0;  // frames not byte-identical to the look rendered alone
  int grew = 0;       // frames after which the context held more than after the first
  std::string firstProblem;
  const void* context = nullptr;  // the module's context of this thread
  GlTracker::Census first;
  GlTracker::Census largest;

  double medianMs() const {
    std::vector<double> ms;
    for (const auto& [start, end] : spans) {
      ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms.empty() ? 0 : ms[ms.size() / 2];
  }
};

// The most Renders in flight at one moment.
int peakInFlight(const std::vector<ThreadRun>& runs) {
  std::vector<std::pair<Clock::time_point, int>> events;
  for (const ThreadRun& run : runs) {
    for (const auto& [start, end] : run.spans) {
      events.emplace_back(start, 1);
      events.emplace_back(end, -1);
    }
  }
  std::sort(events.begin(), events.end());
  int inFlight = 0;
  int peak = 0;
  for (const auto& [when, step] : events) peak = std::max(peak, inFlight += step);
  return peak;
}

class MultiFrameRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ostra::platform::reset();
    for (int i = 0; i < kLookCount; ++i) threads_.push_back(std::make_unique<HostThread>());
    testing::internal::CaptureStdout();  // whatever the commands print stays out of the log
    host_ = std::make_unique<Host>(OSTRA_MODULE_PATH);
    host_->setMultiFrameRendering(true);
    const PF_Err setup = host_->send(PF_Cmd_GLOBAL_SETUP).err;
    const PF_Err params = host_->send(PF_Cmd_PARAMS_SETUP).err;
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(setup, PF_Err_NONE);
    ASSERT_EQ(params, PF_Err_NONE);
    ASSERT_TRUE(host_->rendersConcurrently())
        << "the module declares threaded rendering in its PiPL and at Global Setup";
    keyLooks();
  }

  void TearDown() override {
    if (host_ && !setDown_) {
      testing::internal::CaptureStdout();
      host_->send(PF_Cmd_GLOBAL_SETDOWN);
      testing::internal::GetCapturedStdout();
    }
    threads_.clear();
    host_.reset();
    const ostra::platform::Counts after = ostra::platform::counts();
    EXPECT_EQ(after.liveContexts, 0);
    EXPECT_EQ(after.liveWindows, 0);
    EXPECT_EQ(after.liveClasses, 0);
  }

  // Look i at i seconds: every parameter a look sets gets a keyframe at each look's time, with
  // that look's value or the default; the Map Layer holds from key to key.
  void keyLooks() {
    ostra::hostsim::ParamStore& params = host_->params();
    params.setInputLayer(nullptr, kInstanceSize[0], kInstanceSize[1]);
    std::set<std::string> names;
    for (const Look& look : kLooks) {
      for (const auto& [name, value] : look.values) names.insert(name);
    }
    for (const std::string& name : names) {
      const int index = params.indexOf(name);
      ASSERT_GT(index, 0) << name;
      const ParamValue fallback = params.valueAt(index, 0);
      for (int i = 0; i < kLookCount; ++i) {
        ParamValue value = fallback;
        for (const auto& [set, number] : kLooks[i].values) {
          if (set == name) value.v[0] = number;
        }
        params.addKeyframe(index, i, value);
      }
    }
    const int mapLayer = params.indexOf("Map Layer");
    ASSERT_GT(mapLayer, 0);
    for (int i = 0; i < kLookCount; ++i) {
      ParamValue layer;
      layer.layer = kLooks[i].mapLayer ? &mapLayer_.def() : nullptr;
      params.addKeyframe(mapLayer, i, layer);
    }
  }

  // Each look once, one at a time, on this thread.
  std::vector<std::vector<uint8_t>> renderAlone() {
    std::vector<std::vector<uint8_t>> outputs;
    std::vector<PF_Err> errors;
    testing::internal::CaptureStdout();  // this thread's first context prints its report
    for (int look = 0; look < kLookCount; ++look) {
      RenderJob job(*host_, look);
      errors.push_back(job.send(*host_).err);
      outputs.push_back(job.output.toPacked());
    }
    testing::internal::GetCapturedStdout();
    for (int look = 0; look < kLookCount; ++look) {
      EXPECT_EQ(errors[look], PF_Err_NONE) << kLooks[look].name;
    }
    return outputs;
  }

  // Look i `frames` times on host thread i, the four threads starting together. Each frame is
  // compared with `alone`, when given, and the thread's context counted after it.
  std::vector<ThreadRun> renderSideBySide(int frames, const GlTracker& gl,
                                          const std::vector<std::vector<uint8_t>>* alone) {
    std::vector<ThreadRun> runs(kLookCount);
    std::atomic<int> ready{0};
    std::vector<std::thread> launchers;
    testing::internal::CaptureStdout();  // each thread's first context prints its report
    for (int i = 0; i < kLookCount; ++i) {
      launchers.emplace_back([&, i] {
        threads_[i]->run([&, i] {
          RenderJob job(*host_, i);
          ThreadRun& run = runs[i];
          ready.fetch_add(1);
          while (ready.load() < kLookCount) std::this_thread::yield();
          for (int frame = 0; frame < frames; ++frame) {
            const auto start = Clock::now();
            const CallResult result = job.send(*host_);
            run.spans.emplace_back(start, Clock::now());
            std::string problem;
            if (result.err != PF_Err_NONE || !result.hostContextCurrent ||
                !job.output.paddingIntact()) {
              ++run.failed;
              problem = "error " + std::to_string(result.err) + ", host context " +
                        (result.hostContextCurrent ? "back" : "lost") + ", padding " +
                        (job.output.paddingIntact() ? "intact" : "written");
            } else if (alone != nullptr && job.output.toPacked() != (*alone)[i]) {
              ++run.differing;
              problem = "differs from the look rendered alone";
            }
            if (!problem.empty() && run.firstProblem.empty()) {
              run.firstProblem = "frame " + std::to_string(frame) + ": " + problem;
            }
            // The module's last call on this thread was made in its context for this thread.
            run.context = gl.lastContextOn(std::this_thread::get_id());
            const GlTracker::Census held = gl.census(run.context);
            if (frame == 0) {
              run.first = run.largest = held;
            } else {
              run.grew += !held.within(run.first);
              if (!held.within(run.largest)) run.largest = held;
            }
          }
        });
      });
    }
    for (std::thread& launcher : launchers) launcher.join();
    testing::internal::GetCapturedStdout();
    return runs;
  }

  std::unique_ptr<Host> host_;
  std::vector<std::unique_ptr<HostThread>> threads_;
  bool setDown_ = false;
  World mapLayer_ = artwork(40, 40);
};

TEST_F(MultiFrameRenderTest, FourThreadsRenderFourLooksSideBySideEachAsItRendersAlone) {
  constexpr int kFrames = 50;
  const std::vector<std::vector<uint8_t>> alone = renderAlone();
  for (int i = 1; i < kLookCount; ++i) EXPECT_NE(alone[i], alone[0]) << "the looks differ";

  GlTracker gl;
  // Meanwhile the host's interface goes on, as it does on its main thread while frames render.
  std::atomic<bool> rendered{false};
  int interfaceCalls = 0;
  int interfaceFailed = 0;
  std::thread interface([&] {
    while (!rendered.load()) {
      ostra::hostsim::EffectEvent draw = ostra::hostsim::EffectEvent::draw({}, 200, 50);
      ostra::hostsim::ParamArray params = host_->paramArray();
      for (const CallResult& result : {ostra::hostsim::sendEvent(*host_, draw, params.data()),
                                       host_->send(PF_Cmd_UPDATE_PARAMS_UI, params.data())}) {
        ++interfaceCalls;
        interfaceFailed += result.err != PF_Err_NONE || !result.hostContextCurrent;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  const auto start = Clock::now();
  const std::vector<ThreadRun> runs = renderSideBySide(kFrames, gl, &alone);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  rendered = true;
  interface.join();

  const int peak = peakInFlight(runs);
  std::cout << "[ mfr ] " << kLookCount << " threads x " << kFrames << " frames in " << seconds
            << " s (" << kLookCount * kFrames / seconds << " frames/s), at most " << peak
            << " Renders in flight at once; " << interfaceCalls
            << " interface commands sent meanwhile\n";
  std::set<const void*> contexts;
  for (int i = 0; i < kLookCount; ++i) {
    const ThreadRun& run = runs[i];
    const auto [width, height] = RenderJob::delivered(i);
    std::cout << "[ mfr ] " << kLooks[i].name << " at " << width << "x" << height << ": median "
              << run.medianMs() << " ms; after frame 1: " << run.first.text()
              << "; largest after: " << run.largest.text() << "\n";
    EXPECT_EQ(run.spans.size(), static_cast<std::size_t>(kFrames));
    EXPECT_EQ(run.failed, 0) << kLooks[i].name << ": " << run.firstProblem;
    EXPECT_EQ(run.differing, 0) << kLooks[i].name << ": " << run.firstProblem;
    EXPECT_EQ(run.grew, 0) << kLooks[i].name << ": its context holds more than after frame 1";
    EXPECT_GT(run.first.programs, 0u) << "its own programs";
    EXPECT_GT(run.first.framebuffers, 0u) << "its own framebuffers";
    contexts.insert(run.context);
  }
  EXPECT_EQ(contexts.size(), static_cast<std::size_t>(kLookCount)) << "a context per thread";
  EXPECT_GE(peak, 2) << "the Renders ran side by side";
  EXPECT_GT(interfaceCalls, 0);
  EXPECT_EQ(interfaceFailed, 0) << "of " << interfaceCalls << " interface commands";
  EXPECT_EQ(gl.errors(), std::vector<std::string>{});
  EXPECT_EQ(gl.nonFiniteUniforms(), std::vector<std::string>{});
  for (HGLRC hostContext : host_->hostGLContexts()) {
    EXPECT_EQ(gl.contextsCalledIn().count(hostContext), 0u) << "a GL call in a host context";
  }
}

TEST_F(MultiFrameRenderTest, SetdownFromAFifthThreadLeavesNoContextWindowClassOrObject) {
  GlTracker gl;
  const std::vector<ThreadRun> runs = renderSideBySide(3, gl, nullptr);
  for (const ThreadRun& run : runs) EXPECT_EQ(run.failed, 0) << run.firstProblem;
  const std::set<const void*> holding = gl.contextsHoldingObjects();
  const ostra::platform::Counts before = ostra::platform::counts();
  const int hostContexts = static_cast<int>(host_->hostGLContexts().size());

  // The four threads are idle, and still there, as a host's render threads are when it quits.
  HostThread fifth;
  CallResult setdown;
  testing::internal::CaptureStdout();
  fifth.run([&] { setdown = host_->send(PF_Cmd_GLOBAL_SETDOWN); });
  testing::internal::GetCapturedStdout();
  setDown_ = true;
  const ostra::platform::Counts after = ostra::platform::counts();
  std::cout << "[ mfr ] before Global Setdown: " << before.liveContexts << " contexts, "
            << before.liveWindows << " windows, " << before.liveClasses << " classes ("
            << hostContexts << " contexts and 1 class of the host's), objects in " << holding.size()
            << " contexts; after: " << after.liveContexts << " contexts, " << after.liveWindows
            << " windows, " << after.liveClasses << " classes, objects in "
            << gl.contextsHoldingObjects().size() << " contexts\n";

  EXPECT_EQ(setdown.err, PF_Err_NONE);
  EXPECT_TRUE(setdown.hostContextCurrent) << "the fifth thread's host context is back";
  EXPECT_EQ(before.liveContexts, hostContexts + 1 + kLookCount) << "shared and one per thread";
  EXPECT_EQ(holding.size(), static_cast<std::size_t>(kLookCount));
  EXPECT_EQ(after.liveContexts, hostContexts);
  EXPECT_EQ(after.liveWindows, hostContexts);
  EXPECT_EQ(after.liveClasses, 1);
  // A framebuffer or vertex array deleted in another context than its own stays counted here.
  EXPECT_EQ(gl.contextsHoldingObjects(), std::set<const void*>{});
  EXPECT_EQ(gl.errors(), std::vector<std::string>{});
  for (HGLRC hostContext : host_->hostGLContexts()) {
    EXPECT_EQ(gl.contextsCalledIn().count(hostContext), 0u) << "a GL call in a host context";
  }
}

// The host retires its render threads before it quits. A new thread then renders every look as it
// rendered alone, and a thread that never rendered sends Global Setdown: every context of the
// ended threads goes with its objects deleted in it, and every window and class of the module's.
TEST_F(MultiFrameRenderTest, RenderThreadsThatEndedLeaveNothingForANewThreadOrSetdownToTripOver) {
  const std::vector<std::vector<uint8_t>> alone = renderAlone();
  GlTracker gl;
  const std::vector<ThreadRun> runs = renderSideBySide(2, gl, &alone);
  for (const ThreadRun& run : runs) {
    EXPECT_EQ(run.failed + run.differing, 0) << run.firstProblem;
  }
  threads_.clear();  // the four render threads end

  int clean = 0;
  {
    HostThread fresh;
    testing::internal::CaptureStdout();  // its new context prints its report
    fresh.run([&] {
      for (int look = 0; look < kLookCount; ++look) {
        RenderJob job(*host_, look);
        const CallResult result = job.send(*host_);
        clean += result.err == PF_Err_NONE && result.hostContextCurrent &&
                 job.output.toPacked() == alone[look];
      }
    });
    testing::internal::GetCapturedStdout();
  }
  EXPECT_EQ(clean, kLookCount) << "a new thread renders each look as it rendered alone";

  const int hostContexts = static_cast<int>(host_->hostGLContexts().size());
  EXPECT_EQ(ostra::platform::counts().liveContexts, hostContexts + 1 + 1 + kLookCount + 1)
      << "the shared context, this thread's, the four ended threads' and the new thread's";
  HostThread sixth;
  CallResult setdown;
  sixth.run([&] { setdown = host_->send(PF_Cmd_GLOBAL_SETDOWN); });
  setDown_ = true;
  EXPECT_EQ(setdown.err, PF_Err_NONE);
  EXPECT_TRUE(setdown.hostContextCurrent);
  const ostra::platform::Counts after = ostra::platform::counts();
  EXPECT_EQ(after.liveContexts, hostContexts);
  EXPECT_EQ(after.liveWindows, hostContexts);
  EXPECT_EQ(after.liveClasses, 1);
  EXPECT_EQ(gl.contextsHoldingObjects(), std::set<const void*>{});
  EXPECT_EQ(gl.errors(), std::vector<std::string>{});
}

}  // namespace
