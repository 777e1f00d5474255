// A render never writes over one of its own inputs: the layer, the Map Layer, or any frame of an
// input sequence, whatever name or link leads to the same file.
#pragma once

#include <string>
#include <vector>

namespace ostra::cli {

struct NamedFile {
  std::string what;  // how the command line named it: "the input", "frame 3 of --map-layer"
  std::string path;
};

// Throws Refusal naming both when an output is an input: the same device and file number for a
// file that exists (through symbolic or hard links alike), the same canonical path for one that
// does not exist yet.
void refuseOverwritingInputs(const std::vector<NamedFile>& inputs,
                             const std::vector<NamedFile>& outputs);

}  // namespace ostra::cli
