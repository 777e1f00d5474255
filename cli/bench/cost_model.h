// What a frame of the module would cost on a hardware GPU, projected from the work each pass of
// the frame actually rendered reported (texels fetched, bytes read and written, shader
// operations), and held against the same passes' times on the machine the benchmark ran on.
#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/measurement.h"

namespace ostra::cli {

struct GpuModel {
  std::string name;
  double bandwidthGBs = 0;    // memory, read and write together
  double texelRateG = 0;      // filtered texels fetched per second, in billions
  double operationRateG = 0;  // shader operations per second, in billions
  double busGBs = 0;          // host to GPU and back, for the upload and the readback
};

// A desktop part (448 GB/s, 200 Gtexel/s) and a laptop part at a quarter of each rate.
const std::vector<GpuModel>& gpuModels();

// The upload and the readback: the bus's work, not the GPU's drawing.
bool isTransfer(size_t pass);
// The pass's projected time: its slowest resource (memory, texture fetch or arithmetic) at the
// model's rate, every pass alone; the upload and the readback at the bus rate.
double projectedMs(const Measurement& m, size_t pass, const GpuModel& gpu);
// The projected frame: the sum of its passes.
double projectedFrameMs(const Measurement& m, const GpuModel& gpu);
// True when the module reported the work of its passes.
bool hasWork(const Measurement& m);
// Spearman's rank correlation of the projected (first model) and the measured pass times, over
// the drawing passes that did work (not the upload and readback); 0 when fewer than three did.
double rankAgreement(const Measurement& m);

void printModel(const std::vector<Measurement>& measurements, std::ostream& out);
nlohmann::json modelJson(const Measurement& m);

}  // namespace ostra::cli
