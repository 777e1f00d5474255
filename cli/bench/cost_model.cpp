/*
 * Projects what each pass of a measured frame would take on a few fixed GPU models, from the work
 * counts the module reported, and compares that projection with the pass times measured here.
 * projectedMs times one pass by its slowest resource, or by the bus for the transfer passes.
 * projectedFrameMs adds up every pass, and rankAgreement ranks the desktop model's drawing-pass
 * projections against the measured finished times. printModel and modelJson report these figures
 * for each measurement, leaving out passes, and in printModel whole measurements, that reported no
 * work.
 */
#include "bench/cost_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <ostream>

namespace ostra::cli {
// The transfer passes are found by name, so the result follows whatever index kPassNames gives
// "upload" and "readback"; `pass` must be below kPassNames.size().
bool isTransfer(size_t pass) {
  const std::string name = kPassNames[pass];
  return name == "upload" || name == "readback";
}

namespace {

std::string fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string padded(const std::string& text, size_t width) {
  // Text as wide as the column or wider still gets one trailing space, so columns never run
  // together; "pass" at width 12 gets 8 spaces.
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

// Ranks from 1 (largest); ties share their mean rank.
std::vector<double> ranks(const std::vector<double>& values) {
  std::vector<size_t> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  // Indices are sorted by descending value, so position 0 holds the largest; the sort is not
  // stable, but tied values get the same averaged rank, so their order does not matter.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] > values[b]; });
  std::vector<double> rank(values.size());
  for (size_t i = 0; i < order.size();) {
    size_t j = i;
    while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
    // Positions i..j are 0-based, so the mean of ranks i+1..j+1 is (i+j)/2+1; for {5,3,3,1}, the
    // tie at positions 1 and 2 gets 2.5, giving ranks 1, 2.5, 2.5, 4.
    for (size_t k = i; k <= j; ++k) rank[order[k]] = (static_cast<double>(i + j) / 2) + 1;
    i = j + 1;
  }
  return rank;
}

// Pearson correlation of two equal-length series; applied to ranks() output it gives Spearman's
// coefficient.
double correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const double n = static_cast<double>(a.size());
  const double meanA = std::accumulate(a.begin(), a.end(), 0.0) / n;
  const double meanB = std::accumulate(b.begin(), b.end(), 0.0) / n;
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - meanA) * (b[i] - meanB);
    aa += (a[i] - meanA) * (a[i] - meanA);
    bb += (b[i] - meanB) * (b[i] - meanB);
  }
  // A series with no spread, such as every measured pass taking the same time, yields 0 rather
  // than dividing by zero.
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// Only the four work counters count here, not the times, so a module that reports no work makes
// every pass look idle.
bool didWork(const Measurement& m, size_t pass) {
  return m.passes.texels[pass] > 0 || m.passes.bytesRead[pass] > 0 ||
         m.passes.bytesWritten[pass] > 0 || m.passes.operations[pass] > 0;
}

}  // namespace

const std::vector<GpuModel>& gpuModels() {
  // A desktop part of this bandwidth and fetch rate does about 7 TFLOP/s of fused
  // multiply-adds: 14,000 billion simple operations a second. The bus is PCIe 3.0 x16 as it
  // performs in practice. The laptop part has a quarter of each GPU rate and the same bus.
  static const std::vector<GpuModel> models = {
      {"desktop", 448, 200, 14000, 12},
      {"laptop", 112, 50, 3500, 12},
  };
  return models;
}

bool hasWork(const Measurement& m) {
  for (size_t pass = 0; pass < kPassNames.size(); ++pass) {
    if (didWork(m, pass)) return true;
  }
  return false;
}

// Rates in GB/s are 1e6 bytes per millisecond, so bytes / (rate * 1e6) is milliseconds; 100 MB
// read and written takes 1e8 / 4.48e8 ≈ 0.223 ms on the desktop model and ≈ 8.3 ms over its 12
// GB/s bus.
double projectedMs(const Measurement& m, size_t pass, const GpuModel& gpu) {
  const double bytes = m.passes.bytesRead[pass] + m.passes.bytesWritten[pass];
  if (isTransfer(pass)) return bytes / (gpu.busGBs * 1e6);
  const double memoryMs = bytes / (gpu.bandwidthGBs * 1e6);
  const double fetchMs = m.passes.texels[pass] / (gpu.texelRateG * 1e6);
  const double operationMs = m.passes.operations[pass] / (gpu.operationRateG * 1e6);
  // Taking the maximum assumes memory, fetch and arithmetic overlap fully within a pass, so only
  // the bottleneck counts.
  return std::max({memoryMs, fetchMs, operationMs});
}

// Passes with no work add 0, because all their counters are 0.
double projectedFrameMs(const Measurement& m, const GpuModel& gpu) {
  double total = 0;
  for (size_t pass = 0; pass < kPassNames.size(); ++pass) total += projectedMs(m, pass, gpu);
  return total;
}

double rankAgreement(const Measurement& m) {
  std::vector<double> projected, measured;
  // The drawing passes only: llvmpipe's upload and readback are copies in the same memory,
  // where a GPU's cross the bus.
  for (size_t pass = 0; pass < kPassNames.size(); ++pass) {
    if (!didWork(m, pass) || isTransfer(pass)) continue;
    // front() is the desktop model, the first entry of gpuModels().
    projected.push_back(projectedMs(m, pass, gpuModels().front()));
    measured.push_back(m.passes.finishedMs[pass]);
  }
  // With fewer than three drawing passes there is too little to rank, so the result is 0, the same
  // as no agreement.
  if (projected.size() < 3) return 0;
  return correlation(ranks(projected), ranks(measured));
}

void printModel(const std::vector<Measurement>& measurements, std::ostream& out) {
  const std::vector<GpuModel>& gpus = gpuModels();
  out << "\ncost model (per frame; texels fetched and operations in millions, bytes in MB; ";
  for (const GpuModel& gpu : gpus) {
    out << gpu.name << " " << fixed(gpu.bandwidthGBs, 0) << " GB/s, " << fixed(gpu.texelRateG, 0)
        << " Gtexel/s, " << fixed(gpu.operationRateG, 0) << " Gop/s; ";
  }
  // The header shows only the first model's bus rate.
  out << "upload and readback over a " << fixed(gpus.front().busGBs, 0) << " GB/s bus)\n";
  for (const Measurement& m : measurements) {
    if (!hasWork(m)) continue;
    std::string name = m.look;
    // A downsampled run is labelled with its factor, e.g. "defaults /2".
    if (m.downsample > 1) name += " /" + std::to_string(m.downsample);
    out << "\n" << m.group << ": " << name << " at " << m.width << "x" << m.height << "\n";
    out << padded("pass", 12) << padded("texels", 10) << padded("read", 10) << padded("written", 10)
        << padded("ops", 10);
    for (const GpuModel& gpu : gpus) out << padded(gpu.name + " ms", 12);
    out << padded("measured ms", 12) << "\n";
    // Sums the finished times of only the passes printed, so the measured frame total matches the
    // rows above it.
    double measured = 0;
    for (size_t pass = 0; pass < kPassNames.size(); ++pass) {
      if (!didWork(m, pass)) continue;
      out << padded(kPassNames[pass], 12) << padded(fixed(m.passes.texels[pass] / 1e6, 1), 10)
          << padded(fixed(m.passes.bytesRead[pass] / 1e6, 1), 10)
          << padded(fixed(m.passes.bytesWritten[pass] / 1e6, 1), 10)
          << padded(fixed(m.passes.operations[pass] / 1e6, 0), 10);
      for (const GpuModel& gpu : gpus) out << padded(fixed(projectedMs(m, pass, gpu), 3), 12);
      out << padded(fixed(m.passes.finishedMs[pass], 1), 12) << "\n";
      measured += m.passes.finishedMs[pass];
    }
    // 52 is the pass column (12) plus the four work columns (4 × 10), so the frame totals line up
    // under the model columns.
    out << padded("frame", 52);
    for (const GpuModel& gpu : gpus) out << padded(fixed(projectedFrameMs(m, gpu), 3), 12);
    out << padded(fixed(measured, 1), 12) << "\n";
    out << "rank agreement of the desktop model with the measured drawing passes (Spearman): "
        << fixed(rankAgreement(m), 2) << "\n";
  }
}

// A measurement with no working pass has no "passes" key; the per-model keys take the model's
// name, as in "desktop_ms" and "desktop_frame_ms".
nlohmann::json modelJson(const Measurement& m) {
  nlohmann::json json;
  for (size_t pass = 0; pass < kPassNames.size(); ++pass) {
    if (!didWork(m, pass)) continue;
    nlohmann::json entry = {{"texels", m.passes.texels[pass]},
                            {"bytes_read", m.passes.bytesRead[pass]},
                            {"bytes_written", m.passes.bytesWritten[pass]},
                            {"operations", m.passes.operations[pass]}};
    for (const GpuModel& gpu : gpuModels()) entry[gpu.name + "_ms"] = projectedMs(m, pass, gpu);
    json["passes"][kPassNames[pass]] = entry;
  }
  for (const GpuModel& gpu : gpuModels()) json[gpu.name + "_frame_ms"] = projectedFrameMs(m, gpu);
  json["rank_agreement"] = rankAgreement(m);
  return json;
}

}  // namespace ostra::cli
