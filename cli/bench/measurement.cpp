/*
 * Holds the fixed list of looks every run measures and the summary statistics a Measurement
 * derives from its frame times, overhead ratios and pass times. The medians, minimum and maximum
 * all return 0 for an empty series.
 */
#include "bench/measurement.h"

#include <algorithm>
#include <numeric>

namespace ostra::cli {

const std::vector<Look>& benchLooks() {
  // Each entry is a name and its NAME=VALUE settings; "defaults" sets nothing.
  static const std::vector<Look> looks = {
      {"defaults", {}},
      {"bevel end 30", {"Bevel End=30"}},
      {"smooth 20", {"Smooth=20"}},
      {"extrude 20", {"Extrude=20"}},
      {"golden", {"Map Type=Golden"}},
      {"rainbow", {"Map Type=Rainbow"}},
      {"quality medium", {"Quality=Medium"}},
      {"quality low", {"Quality=Low"}},
  };
  return looks;
}

namespace {

// Takes a copy so the caller's order is kept; an even count averages the two middle values, so
// {4,1,3,2} gives (2+3)/2 = 2.5.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

double Measurement::medianMs() const { return median(frameMs); }

double Measurement::ownOverhead() const { return median(ownOverheads); }

double Measurement::overhead() const { return median(pairedOverheads); }

double Measurement::minMs() const {
  return frameMs.empty() ? 0 : *std::min_element(frameMs.begin(), frameMs.end());
}

double Measurement::maxMs() const {
  return frameMs.empty() ? 0 : *std::max_element(frameMs.begin(), frameMs.end());
}

// Adds all nine passes, including the upload and the readback.
double Measurement::passSumMs() const {
  return std::accumulate(passes.finishedMs.begin(), passes.finishedMs.end(), 0.0);
}

double Measurement::querySumMs() const {
  return std::accumulate(passes.queryMs.begin(), passes.queryMs.end(), 0.0);
}

}  // namespace ostra::cli
