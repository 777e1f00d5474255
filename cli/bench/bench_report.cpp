/*
 * Turns a BenchFigures run into text tables, met-or-missed target lines and JSON. printTables
 * prints the renderer and setup figures, then one table per group and size. Each Measurement is
 * one row of frame times, overhead ratios, memory and per-pass times, and the row carries that
 * size's floor reference when one was measured. printTargets checks the run against fixed limits
 * and skips any whose measurements are absent. The per-megapixel checks use each size's median
 * round. toJson carries the same figures and adds the cost model where a measurement has work to
 * model.
 */
#include "bench/bench_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <tuple>

#include "bench/cost_model.h"

namespace ostra::cli {
namespace {

// Formats with `decimals` digits after the point, so fixed(3.14159, 2) gives "3.14"; snprintf cuts
// anything past the 32-byte buffer.
std::string fixed(double value, int decimals = 1) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Left-aligns text in a column of `width`. Text as wide or wider gets one trailing space, so a
// long look name never runs into the next column: padded("median", 9) is "median" and three
// spaces.
std::string padded(const std::string& text, size_t width) {
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

std::string sizeName(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// The first measurement matching group, look and size, or nullptr when the run has none; callers
// skip their target on nullptr.
const Measurement* find(const BenchFigures& f, const std::string& group, const std::string& look,
                        int width, int height) {
  for (const Measurement& m : f.measurements) {
    if (m.group == group && m.look == look && m.width == width && m.height == height) return &m;
  }
  return nullptr;
}

void printGroup(const BenchFigures& f, const std::string& group, std::ostream& out) {
  // The group's sizes, each once, in the order they were first measured, which sets the order of
  // the tables.
  std::vector<std::pair<int, int>> sizes;
  for (const Measurement& m : f.measurements) {
    if (m.group == group &&
        std::find(sizes.begin(), sizes.end(), std::pair(m.width, m.height)) == sizes.end()) {
      sizes.emplace_back(m.width, m.height);
    }
  }
  for (const auto& [width, height] : sizes) {
    out << "\n" << group << " at " << sizeName(width, height);
    // A size without a reference (bench measures none beyond the driver's largest texture) gets no
    // parenthesis.
    for (const SizeReference& r : f.references) {
      if (r.width == width && r.height == height) {
        out << "  (floor copy " << fixed(r.floor.gpuMs, 2) << " ms GPU, "
            << fixed(r.floor.wallMs, 2) << " ms wall; exact CPU distance transform "
            << fixed(r.distanceTransformMs) << " ms)";
      }
    }
    out << "\n"
        << padded("look", 24) << padded("median", 9) << padded("min-max", 14) << padded("first", 8)
        << padded("passes", 9) << padded("x", 6) << padded("x own", 7) << padded("queries", 9)
        << padded("faults", 8) << padded("tiles", 6) << padded("GPU MiB", 9);
    // One column per pass, in kPassNames' order, the same order each row prints its finishedMs in.
    for (const char* pass : kPassNames) out << padded(pass, 11);
    out << "\n";
    for (const Measurement& m : f.measurements) {
      if (m.group != group || m.width != width || m.height != height) continue;
      std::string name = m.look;
      // Downsampled rows are marked, as in "defaults /2", so scrub rows stand apart from full-size
      // ones.
      if (m.downsample > 1) name += " /" + std::to_string(m.downsample);
      out << padded(name, 24) << padded(fixed(m.medianMs()), 9)
          << padded(fixed(m.minMs()) + "-" + fixed(m.maxMs()), 14) << padded(fixed(m.firstMs), 8)
          << padded(fixed(m.passSumMs()), 9) << padded(fixed(m.overhead(), 2), 6)
          << padded(fixed(m.ownOverhead(), 2), 7) << padded(fixed(m.querySumMs()), 9)
          << padded(fixed(m.pageFaultsPerFrame, 0), 8) << padded(fixed(m.passes.tiles, 0), 6)
          << padded(fixed(m.passes.gpuMemory / (1024.0 * 1024.0), 1), 9);
      for (double ms : m.passes.finishedMs) out << padded(fixed(ms, 2), 11);
      out << "\n";
    }
  }
}

// Prints "  [met] what: figure" or "  [missed] ...", indented under the "targets" heading.
void target(std::ostream& out, const std::string& what, const std::string& figure, bool met) {
  out << "  [" << (met ? "met" : "missed") << "] " << what << ": " << figure << "\n";
}

// Jump-flood steps the design intends for a Bevel End at full quality: one per power of two
// below the first that reaches it, and two more of widths 2 and 1 that refine the nearest edge
// point (the last of them writes the heights).
int intendedSteps(double bevelEnd) {
  // Worked: Bevel End 100 gives ceil(log2 100) = 7, plus 2, so 9 steps; 10 gives 4 + 2 = 6;
  // anything up to 2 is raised to 2, giving the least, 3.
  return static_cast<int>(std::ceil(std::log2(std::max(2.0, std::ceil(bevelEnd))))) + 2;
}

// The largest departure of `values` from their mean, as a fraction of it.
double worstFromMean(const std::vector<double>& values) {
  double mean = 0;
  // Each value is divided before it is added, so the mean is built in one pass.
  for (double value : values) mean += value / static_cast<double>(values.size());
  double worst = 0;
  // Example: 9 and 11 have mean 10 and each is 0.1 away, so the result is 0.1.
  for (double value : values) worst = std::max(worst, std::abs(value / mean - 1));
  return worst;
}

// The cost per megapixel of a group's sizes, each against their mean; a size measured in
// several rounds by its median round. With `projected`, the same for the frames' work projected
// on each GPU of the cost model.
void perMegapixelTarget(const BenchFigures& f, const std::string& group, const std::string& what,
                        bool projected, std::ostream& out) {
  // Measurements are grouped by size, a size being known by the width and height of its first
  // entry.
  std::vector<std::vector<const Measurement*>> rounds;  // per size, in the order first met
  for (const Measurement& m : f.measurements) {
    if (m.group != group) continue;
    const auto same = std::find_if(rounds.begin(), rounds.end(), [&](const auto& size) {
      return size.front()->width == m.width && size.front()->height == m.height;
    });
    if (same == rounds.end()) {
      rounds.push_back({&m});
    } else {
      same->push_back(&m);
    }
  }
  // Under two sizes there is nothing to compare, so no target line is printed.
  if (rounds.size() < 2) return;
  std::vector<const Measurement*> sized;
  std::string figure;
  for (auto& size : rounds) {
    // Sorting by median puts the median round at (n - 1) / 2: index 1 of 3 rounds, index 0 of 2 or
    // 1.
    std::sort(size.begin(), size.end(), [](const Measurement* a, const Measurement* b) {
      return a->medianMs() < b->medianMs();
    });
    sized.push_back(size[(size.size() - 1) / 2]);
    // Only sizes measured more than once list their rounds.
    if (size.size() > 1) {
      figure += "at " + fixed(size.front()->megapixels(), 2) + " MP ";
      for (const Measurement* m : size) figure += fixed(m->medianMs() / m->megapixels()) + " ";
      figure += "ms/MP; ";
    }
  }
  // The "rounds ... the median rounds" prefix appears only when some size had several rounds.
  if (!figure.empty()) figure = "rounds " + figure + "the median rounds ";
  std::vector<double> perMp;
  for (const Measurement* m : sized) {
    perMp.push_back(m->medianMs() / m->megapixels());
    figure += fixed(perMp.back()) + " ms/MP at " + fixed(m->megapixels(), 2) + " MP";
    // Where the cost per megapixel falls with size, these say whether the work did (the flood
    // and the surface draw only near the layer's edges and over it) or its speed rose.
    double drawingMs = 0;
    double operations = 0;
    for (size_t pass = 0; pass < kPassNames.size(); ++pass) {
      // Transfer passes are left out, so Mop/MP and ms/Gop describe drawing alone.
      if (isTransfer(pass)) continue;
      drawingMs += m->passes.finishedMs[pass];
      operations += m->passes.operations[pass];
    }
    // Without counted operations the parenthesis is omitted, which also avoids dividing by zero.
    // Example: 2e9 operations over 2 MP in 40 ms print 1000 Mop/MP at 20 ms/Gop.
    if (operations > 0) {
      figure += " (drawing " + fixed(operations / 1e6 / m->megapixels(), 0) + " Mop/MP at " +
                fixed(drawingMs / (operations / 1e9)) + " ms/Gop)";
    }
    figure += "; ";
  }
  const double worst = worstFromMean(perMp);
  // Met when every size lies within 15 % of the mean cost per megapixel.
  target(out, what, figure + "worst " + fixed(worst * 100) + " % from the mean", worst <= 0.15);
  // The projection runs only when asked for and when every chosen round has work the model can
  // project.
  if (!projected ||
      !std::all_of(sized.begin(), sized.end(), [](const Measurement* m) { return hasWork(*m); })) {
    return;
  }
  // The same frames' work on the hardware the module is for, where the transfers weigh more.
  for (const GpuModel& gpu : gpuModels()) {
    std::vector<double> projectedPerMp;
    std::string text;
    for (const Measurement* m : sized) {
      // Each GPU model is judged alone, against the mean of its own projected figures.
      projectedPerMp.push_back(projectedFrameMs(*m, gpu) / m->megapixels());
      text += fixed(projectedPerMp.back(), 3) + " ms/MP at " + fixed(m->megapixels(), 2) + " MP; ";
    }
    const double projectedWorst = worstFromMean(projectedPerMp);
    target(out, what + ", projected on the " + gpu.name + " GPU",
           text + "worst " + fixed(projectedWorst * 100) + " % from the mean",
           projectedWorst <= 0.15);
  }
}

}  // namespace

// The key line explains every column's meaning before the tables.
void printTables(const BenchFigures& f, std::ostream& out) {
  out << "renderer: " << f.renderer << ", " << f.cpuThreads << " CPU threads\n";
  out << "setup (load, Global Setup, Params Setup) " << fixed(f.setupMs) << " ms; first frame at "
      << sizeName(f.firstFrameWidth, f.firstFrameHeight) << " " << fixed(f.firstFrameMs) << " ms\n";
  out << "times in ms; passes: each pass from a glFinish before it to one after it; x = a warm "
         "frame / the passes of the timed frame after it (median); x own = a timed frame / its "
         "own passes (median); queries: the sum of what GL_TIME_ELAPSED reported; faults: minor "
         "page faults per warm frame; tiles: the tiles a frame was rendered in; GPU MiB: the most "
         "GPU "
         "memory a tile held, as the module counted it\n";
  // Groups print in this fixed order; a group the run never measured finds no sizes and prints
  // nothing.
  for (const char* group : {"frame", "scrub", "pixels", "same image", "bevel end"}) {
    printGroup(f, group, out);
  }
}

void printTargets(const BenchFigures& f, std::ostream& out) {
  out << "\ntargets\n";
  // A frame's cost over the sum of its passes, 1.1 at most: a warm frame over the passes timed
  // in the frame after it, and each timed frame over its own (what it spends outside its passes
  // alone).
  const std::pair<const char*, double (Measurement::*)() const> overheads[] = {
      {"a warm frame costs at most 1.1 x the sum of its passes", &Measurement::overhead},
      {"a timed frame costs at most 1.1 x the sum of its own passes", &Measurement::ownOverhead}};
  // ratio points to a member function, so one loop checks both overheads over every "frame"
  // measurement.
  for (const auto& [what, ratio] : overheads) {
    double worst = 0;
    std::string worstLook;
    for (const Measurement& m : f.measurements) {
      // worst starts at 0, so if no ratio exceeds it, worstLook stays empty and the target is not
      // printed.
      if (m.group == "frame" && (m.*ratio)() > worst) {
        worst = (m.*ratio)();
        worstLook = m.look + " at " + sizeName(m.width, m.height);
      }
    }
    if (worst > 0) {
      target(out, what, "worst " + fixed(worst, 2) + " x (" + worstLook + ")", worst <= 1.1);
    }
  }
  // Warm-frame medians of single looks.
  const struct {
    const char* look;
    int width, height;
    double limitMs;
  } frameLimits[] = {{"defaults", 1920, 1080, 200},   {"extrude 20", 1920, 1080, 500},
                     {"smooth 20", 1920, 1080, 350},  {"golden", 1920, 1080, 350},
                     {"rainbow", 1920, 1080, 350},    {"defaults", 3840, 2160, 800},
                     {"extrude 20", 3840, 2160, 2000}};
  // Each limit is checked only when that look and size were measured; with --size 1920x1080 alone
  // the two 3840x2160 limits are skipped.
  for (const auto& limit : frameLimits) {
    if (const Measurement* m = find(f, "frame", limit.look, limit.width, limit.height)) {
      target(out,
             std::string(limit.look) + " at " + sizeName(limit.width, limit.height) + " at most " +
                 fixed(limit.limitMs, 0) + " ms",
             fixed(m->medianMs()) + " ms", m->medianMs() <= limit.limitMs);
    }
  }
  for (const auto& [width, height, limitMs] :
       {std::tuple(1920, 1080, 40.0), std::tuple(3840, 2160, 150.0)}) {
    double worstScrub = 0;
    std::string scrubLook;
    for (const Measurement& m : f.measurements) {
      // Using >= lets a worst median of exactly 0 still name a look and print its line; on ties
      // the later look wins.
      if (m.group == "scrub" && m.width == width && m.height == height &&
          m.medianMs() >= worstScrub) {
        worstScrub = m.medianMs();
        scrubLook = m.look;
      }
    }
    if (!scrubLook.empty()) {
      target(out,
             "scrub (Quality Low, downsample 2) at " + sizeName(width, height) + " at most " +
                 fixed(limitMs, 0) + " ms with every look",
             "worst " + fixed(worstScrub) + " ms (" + scrubLook + ")", worstScrub <= limitMs);
    }
  }
  // The -1 values mark "not measured". peak stays -1 when no 3840x2160 frame was measured, which
  // skips the memory targets below.
  int64_t peak = -1, warmPeak = -1, growth = 0;
  double faults = -1;
  for (const Measurement& m : f.measurements) {
    if (m.width != 3840 || m.height != 2160 || m.group != "frame") continue;
    // peakKiB takes in each look's first frame; atEnd.peakKiB covers only the warm frames, and
    // growth is resident size at the end minus after the first frame.
    peak = std::max(peak, m.peakKiB());
    warmPeak = std::max(warmPeak, m.atEnd.peakKiB);
    growth = std::max(growth, m.atEnd.currentKiB - m.afterFirst.currentKiB);
    faults = std::max(faults, m.pageFaultsPerFrame);
  }
  if (peak >= 0) {
    target(out, "3840x2160 at most 1,000 page faults per warm frame", "worst " + fixed(faults, 0),
           faults <= 1000);
    // The limit is in KiB: 700 × 1024 = 716,800 KiB.
    target(out, "3840x2160 peak resident memory at most 700 MiB",
           fixed(peak / 1024.0) + " MiB with each look's first frame, " + fixed(warmPeak / 1024.0) +
               " MiB over the warm frames",
           peak <= 700 * 1024);
    // Allocator noise of a few pages is not growth; a frame's worth of pixels would be 32 MiB.
    target(out, "memory does not grow from frame to frame at 3840x2160",
           "largest growth over a look's warm frames " + fixed(growth / 1024.0) + " MiB",
           growth <= 4 * 1024);
  }
  // The "pixels" group is also projected on the model GPUs; the "same image" group is not, as its
  // work changes with Bevel End.
  perMegapixelTarget(f, "pixels", "cost linear in pixels within +-15 % per megapixel", true, out);
  perMegapixelTarget(f, "same image",
                     "the same image, Bevel End in proportion to the frame: cost linear in pixels "
                     "within +-15 % per megapixel",
                     false, out);
  // Kept in measurement order, which bench makes rising: 10, 100, 1000.
  std::vector<const Measurement*> bevel;
  for (const Measurement& m : f.measurements) {
    if (m.group == "bevel end") bevel.push_back(&m);
  }
  if (bevel.size() >= 2) {
    // The flood takes a step more for each doubling of Bevel End, and works in a band as wide as
    // Bevel End along the edges, so its time per step grows too: what must hold is that its
    // share of the frame's passes rises from each Bevel End to the next (measured in rising order).
    std::string figure;
    bool rises = true;
    double lastShare = -1;
    for (const Measurement* m : bevel) {
      // Bevel End is read from the look name's last word, as in "bevel end 100" giving 100.
      const double bevelEnd = std::stod(m->look.substr(m->look.rfind(' ') + 1));
      const int steps = intendedSteps(bevelEnd);
      // finishedMs[2] is what this target reports as the jump flood. The 1e-9 floor keeps a zero
      // pass sum from dividing by zero.
      const double share = m->passes.finishedMs[2] / std::max(1e-9, m->passSumMs());
      // lastShare starts at -1 so the first entry always passes; one share that fails to rise
      // fails the target.
      rises = rises && share > lastShare;
      lastShare = share;
      figure += "Bevel End " + fixed(bevelEnd, 0) + ": jump flood " +
                fixed(m->passes.finishedMs[2]) + " ms = " + std::to_string(steps) + " x " +
                fixed(m->passes.finishedMs[2] / steps, 2) + " ms, " + fixed(100 * share, 0) +
                " % of the GPU; ";
    }
    // Drops the trailing "; ".
    figure.resize(figure.size() - 2);
    target(out, "the jump flood's share of the GPU grows with log2(Bevel End)", figure, rises);
  }
  // The 400 ms limit applies only to a first frame at 1920x1080, the size it was set for.
  if (f.firstFrameWidth == 1920 && f.firstFrameHeight == 1080) {
    target(out, "first frame after Global Setup at most 400 ms at 1920x1080",
           fixed(f.firstFrameMs) + " ms (setup " + fixed(f.setupMs) + " ms before it)",
           f.firstFrameMs <= 400);
  }
  for (const auto& [width, height, limitMs] :
       {std::tuple(1920, 1080, 2.0), std::tuple(3840, 2160, 8.0)}) {
    // Skipped when defaults was not measured at that size or has no work to project.
    const Measurement* m = find(f, "frame", "defaults", width, height);
    if (m == nullptr || !hasWork(*m)) continue;
    // The first GPU model is the one the target calls the desktop GPU.
    const GpuModel& desktop = gpuModels().front();
    double gpuMs = 0;
    for (size_t pass = 0; pass < kPassNames.size(); ++pass) {
      if (!isTransfer(pass)) gpuMs += projectedMs(*m, pass, desktop);
    }
    // Only the drawing passes are held to the limit; the figure with upload and readback is
    // printed beside it.
    target(out,
           "defaults at " + sizeName(width, height) + " projected on the desktop GPU at most " +
               fixed(limitMs, 0) + " ms",
           fixed(gpuMs, 2) + " ms drawing, " + fixed(projectedFrameMs(*m, desktop), 2) +
               " ms with the upload and readback",
           gpuMs <= limitMs);
  }
}

// push_back turns a null nlohmann::json into an array, so "references" and "measurements" appear
// only when the run has some.
nlohmann::json toJson(const BenchFigures& f) {
  nlohmann::json json;
  json["renderer"] = f.renderer;
  json["cpu_threads"] = f.cpuThreads;
  json["setup_ms"] = f.setupMs;
  json["first_frame"] = {
      {"width", f.firstFrameWidth}, {"height", f.firstFrameHeight}, {"ms", f.firstFrameMs}};
  for (const SizeReference& r : f.references) {
    json["references"].push_back({{"width", r.width},
                                  {"height", r.height},
                                  {"floor_copy_gpu_ms", r.floor.gpuMs},
                                  {"floor_copy_wall_ms", r.floor.wallMs},
                                  {"cpu_distance_transform_ms", r.distanceTransformMs}});
  }
  for (const Measurement& m : f.measurements) {
    nlohmann::json passes, queries;
    // Pass times are keyed by pass name, the wall-clock figure and the query figure each in their
    // own object.
    for (size_t i = 0; i < kPassNames.size(); ++i) {
      passes[kPassNames[i]] = m.passes.finishedMs[i];
      queries[kPassNames[i]] = m.passes.queryMs[i];
    }
    json["measurements"].push_back({{"group", m.group},
                                    {"look", m.look},
                                    {"width", m.width},
                                    {"height", m.height},
                                    {"downsample", m.downsample},
                                    {"first_ms", m.firstMs},
                                    {"frame_ms", m.frameMs},
                                    {"median_ms", m.medianMs()},
                                    {"pass_ms", passes},
                                    {"pass_query_ms", queries},
                                    {"pass_sum_ms", m.passSumMs()},
                                    {"overhead", m.overhead()},
                                    {"own_overhead", m.ownOverhead()},
                                    {"rss_kib_after_first", m.afterFirst.currentKiB},
                                    {"rss_kib_at_end", m.atEnd.currentKiB},
                                    {"peak_rss_kib", m.peakKiB()},
                                    {"warm_peak_rss_kib", m.atEnd.peakKiB},
                                    {"page_faults_per_frame", m.pageFaultsPerFrame}});
    // The model is added only where hasWork holds, as in the projected targets.
    if (hasWork(m)) json["measurements"].back()["model"] = modelJson(m);
  }
  return json;
}

}  // namespace ostra::cli
