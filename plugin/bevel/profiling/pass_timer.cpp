/*
 * Times each pass of a Render in two ways and appends one text line per frame to a file. A Frame,
 * made at the start of a Render, reads the environment and turns the shared timer on or off. While
 * it is on, each Scope brackets a pass with glFinish and a GL_TIME_ELAPSED query, and addWork and
 * addTile add up the frame's cost figures. When the Frame goes, a completed frame reads every
 * query's result and writes the line. Any frame then deletes its queries and zeroes the sums, so
 * the next Render starts empty.
 */
#include "plugin/bevel/profiling/pass_timer.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace gl33core;

namespace Kestrix::Bevel {

const char* passName(Pass pass) {
  // Indexed by the Pass enumerators' values, so this list must keep the enum's order and hold
  // kPassCount entries.
  static constexpr const char* kNames[kPassCount] = {"upload",  "seed",       "jump_flood",
                                                     "height",  "blur",       "side",
                                                     "surface", "conversion", "readback"};
  return kNames[static_cast<int>(pass)];
}

PassTimer::Frame::Frame(PassTimer& timer) : timer_(timer) {
  // Read at every Render, so that one process can time some frames and not others.
  const char* path = std::getenv("OSTRA_PASS_TIMES");
  // An unset variable and an empty one both leave the timer off, and then the other methods return
  // before making any GL call.
  timer_.active_ = path != nullptr && *path != '\0';
  if (timer_.active_) timer_.path_ = path;
}

PassTimer::Frame::~Frame() {
  if (!timer_.active_) return;
  // Written before release, because write reads the queries and sums that release deletes and
  // zeroes.
  if (complete_) timer_.write();
  timer_.release();
  timer_.active_ = false;
}

namespace {

double nowMs() {
  // The steady clock never steps back, so the difference of two readings is a duration even if the
  // system clock is changed.
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

PassTimer::Scope::Scope(PassTimer& timer, Pass pass) : timer_(timer), pass_(pass) {
  if (!timer_.active_) return;
  // Draining the queue first keeps work issued before this pass out of its wall time.
  glFinish();
  startMs_ = nowMs();
  GLuint name = 0;
  glGenQueries(1, &name);
  // Recorded before the query begins, so release deletes it even when the frame fails.
  timer_.queries_.push_back({pass, name});
  // GL allows one active GL_TIME_ELAPSED query at a time, so Scopes must not nest.
  glBeginQuery(GL_TIME_ELAPSED, name);
  running_ = true;
}

PassTimer::Scope::~Scope() {
  if (!running_) return;
  glEndQuery(GL_TIME_ELAPSED);
  // The second glFinish makes the wall time include work that a renderer defers to the next flush.
  // A pass timed in several Scopes adds its pieces here.
  glFinish();
  timer_.finishedMs_[static_cast<int>(pass_)] += nowMs() - startMs_;
}

PassWork drawWork(double pixels, double fetches, double sourceBytes, double bytesPerPixel,
                  double operations) {
  return {pixels * fetches, sourceBytes, pixels * bytesPerPixel, pixels * operations};
}

void PassTimer::addWork(Pass pass, const PassWork& work) {
  if (!active_) return;
  PassWork& sum = work_[static_cast<int>(pass)];
  sum.texels += work.texels;
  sum.bytesRead += work.bytesRead;
  sum.bytesWritten += work.bytesWritten;
  sum.operations += work.operations;
}

void PassTimer::addTile(double gpuBytes) {
  if (!active_) return;
  tiles_ += 1;
  // Keeps the largest single figure rather than a total: tiles of 40 MB and 60 MB give 60 MB.
  peakGpuBytes_ = std::max(peakGpuBytes_, gpuBytes);
}

void PassTimer::release() {
  for (const Query& query : queries_) glDeleteQueries(1, &query.name);
  queries_.clear();
  finishedMs_.fill(0);
  work_.fill(PassWork{});
  tiles_ = 0;
  peakGpuBytes_ = 0;
}

void PassTimer::write() {
  std::array<double, kPassCount> milliseconds{};
  for (const Query& query : queries_) {
    GLuint64 nanoseconds = 0;
    // GL_QUERY_RESULT waits until the result is ready. A pass timed by several queries sums them,
    // and nanoseconds times 1e-6 gives milliseconds, so 2,500,000 ns becomes 2.5.
    glGetQueryObjectui64v(query.name, GL_QUERY_RESULT, &nanoseconds);
    milliseconds[static_cast<int>(query.pass)] += static_cast<double>(nanoseconds) * 1e-6;
  }
  // Numbers through to_chars, so that no locale the host set can change the decimal point.
  std::string line;
  // Appends "prefixNAME=value" with four decimals, for example finished_blur=1.2500, separated by
  // a space from anything already in the line.
  const auto add = [&line](const char* prefix, int pass, double value) {
    char number[32];
    const auto end =
        std::to_chars(number, number + sizeof number, value, std::chars_format::fixed, 4).ptr;
    line += (line.empty() ? "" : " ") + std::string(prefix) + passName(static_cast<Pass>(pass)) +
            "=" + std::string(number, end);
  };
  for (int i = 0; i < kPassCount; ++i) add("", i, milliseconds[i]);
  for (int i = 0; i < kPassCount; ++i) add("finished_", i, finishedMs_[i]);
  for (int i = 0; i < kPassCount; ++i) {
    const PassWork& work = work_[static_cast<size_t>(i)];
    // A pass with no counted work is left out, so the line's length depends on which passes
    // reported work.
    if (work.texels == 0 && work.bytesRead == 0 && work.bytesWritten == 0 && work.operations == 0) {
      continue;
    }
    add("texels_", i, work.texels);
    add("read_", i, work.bytesRead);
    add("written_", i, work.bytesWritten);
    add("ops_", i, work.operations);
  }
  // The frame's tiles and the most GPU memory one of them held.
  const auto addScalar = [&line](const char* name, double value) {
    char number[32];
    const auto end =
        std::to_chars(number, number + sizeof number, value, std::chars_format::fixed, 0).ptr;
    line += " " + std::string(name) + "=" + std::string(number, end);
  };
  addScalar("tiles", tiles_);
  addScalar("gpu_memory", peakGpuBytes_);
  line += '\n';
  // Append mode keeps earlier frames' lines, and each frame adds one.
  std::FILE* file = std::fopen(path_.c_str(), "a");
  if (file == nullptr) return;  // a benchmark's aid: a file that cannot be opened only loses it
  std::fputs(line.c_str(), file);
  std::fclose(file);
}

}  // namespace Kestrix::Bevel
