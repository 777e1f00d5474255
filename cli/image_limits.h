// The largest image quellon hands the module: the host's largest layer, and, for a Map Layer, which
// the module samples whole, at the delivered (downsampled) size what the driver holds as a texture.
#pragma once

#include <string>

namespace ostra::cli {

// The host's largest layer, in pixels a side.
constexpr int kLargestWorldSide = 30000;

struct ImageLimits {
  int world = kLargestWorldSide;
  int driver = 0;  // see driverTextureLimit; 0: none (a layer the module renders in tiles)
};

// Throws Refusal naming `path`, its size and both limits when a side of the image is larger than
// the host's largest layer, or, delivered at 1/`downsample` of its size, than the driver holds.
void checkImageSize(const std::string& path, int width, int height, int downsample,
                    const ImageLimits& limits);

}  // namespace ostra::cli
