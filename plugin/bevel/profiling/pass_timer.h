// GPU times of a Render's passes, for benchmarks. Off unless the environment variable
// OSTRA_PASS_TIMES names a file: then each Render measures each pass twice and appends one
// line to that file, "upload=MS ... readback=MS finished_upload=MS ... finished_readback=MS":
// first what GL_TIME_ELAPSED queries report, then the wall time from a glFinish before the
// pass to one after it, then the work of each pass that did any ("texels_NAME=N read_NAME=B
// written_NAME=B ops_NAME=N"). A software renderer such as llvmpipe defers its work to the next
// flush and its queries miss it; the finished times hold it there. Off, the timer makes no GL
// call at all, so the product's normal Render is unchanged.
#pragma once

#include <glbinding/gl33core/gl.h>

#include <array>
#include <string>
#include <vector>

namespace Kestrix::Bevel {

enum class Pass { Upload, Seed, JumpFlood, Height, Blur, Side, Surface, Conversion, Readback };
constexpr int kPassCount = 9;
const char* passName(Pass pass);

// What a pass asks of the GPU, for the benchmark's cost model: texels fetched, bytes read from
// and written to memory, and shader operations. The upload's and the readback's bytes are those
// that cross the bus, counted as read.
struct PassWork {
  double texels = 0;
  double bytesRead = 0;
  double bytesWritten = 0;
  double operations = 0;
};

// One full-screen draw of `pixels` pixels: `fetches` texels and `operations` a pixel, its
// sources read from memory once (a GPU's texture cache serves the neighbours a pixel shares with
// the next), `bytesPerPixel` written.
PassWork drawWork(double pixels, double fetches, double sourceBytes, double bytesPerPixel,
                  double operations);

class PassTimer {
 public:
  // One Render's measurements: started when made, written and released when it goes, on
  // every path out (a failed frame writes nothing).
  class Frame {
   public:
    explicit Frame(PassTimer& timer);
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    void complete() { complete_ = true; }

   private:
    PassTimer& timer_;
    bool complete_ = false;
  };

  // Whether this frame is timed: the work of its passes is worth counting.
  bool active() const { return active_; }
  // Adds to what `pass` asked of the GPU this frame; nothing while the timers are off.
  void addWork(Pass pass, const PassWork& work);
  // A tile (or the whole frame) rendered, holding at most `gpuBytes` of GPU memory as the
  // executor counted it.
  void addTile(double gpuBytes);

  // Times what is drawn while it lives, added to `pass` (a pass may be timed in pieces).
  class Scope {
   public:
    Scope(PassTimer& timer, Pass pass);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    PassTimer& timer_;
    Pass pass_;
    bool running_ = false;
    double startMs_ = 0;
  };

 private:
  struct Query {
    Pass pass;
    gl::GLuint name;
  };
  void release();
  void write();

  bool active_ = false;
  std::string path_;
  std::vector<Query> queries_;
  std::array<double, kPassCount> finishedMs_{};
  std::array<PassWork, kPassCount> work_{};
  double tiles_ = 0;
  double peakGpuBytes_ = 0;
};

}  // namespace Kestrix::Bevel
