/*
 * Checks an image's size before it reaches the module. It first compares the longest side at full
 * size against the host's largest layer. When a driver limit is set, it then compares the side the
 * driver receives after downsampling. Either refusal names the file, its size and both limits, and
 * the driver refusal also gives the smallest --downsample that would fit.
 */
#include "image_limits.h"

#include <algorithm>

#include "exit_status.h"

namespace ostra::cli {

void checkImageSize(const std::string& path, int width, int height, int downsample,
                    const ImageLimits& limits) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
  const std::string both =
      "the host's largest layer is " + std::to_string(limits.world) + " pixels a side" +
      (limits.driver > 0
           ? " and the driver's texture limit " + std::to_string(limits.driver) + " a side"
           : std::string());
  // The world limit applies to the full size, whatever --downsample is.
  const int longest = std::max(width, height);
  if (longest > limits.world) {
    throw Refusal(path + " is " + size + ", too large: " + both);
  }
  // The host delivers the layer at 1/downsample of its size, at least one pixel a side.
  const int delivered = std::max(1, longest / downsample);
  if (limits.driver > 0 && delivered > limits.driver) {
    // Ceiling division. Example: longest 20000, driver 16384, downsample 1 gives delivered 20000,
    // which is too large, so needed = (20000 + 16383) / 16384 = 2. At --downsample 2 the delivered
    // side is 10000, which fits.
    const int needed = (longest + limits.driver - 1) / limits.driver;
    throw Refusal(path + " is " + size +
                  (downsample > 1 ? " (" + std::to_string(delivered) + " a side at --downsample " +
                                        std::to_string(downsample) + ")"
                                  : std::string()) +
                  ", too large: " + both + "; use --downsample " + std::to_string(needed) +
                  " or a smaller image");
  }
}

}  // namespace ostra::cli
