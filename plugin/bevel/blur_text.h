// The arithmetic and text behind the generated blur shaders: tap weights, the linear-sampling
// pairs that fold two taps into one read, and the shader texts built from them.
//
// Both passes write two rows a texel: texel (x, j) holds red and green of pixels (x, 2j) in xy
// and (x, 2j + 1) in zw. The vertical pass's 2n + 2 rows fetched serve both pixels; the
// horizontal pass reads its packed rows through the linear filter, a read between two texels of
// a row standing for two taps for both pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kestrix::Bevel {

// One read between taps 2k + 1 and 2k + 2: the summed weight and the offset in texels.
struct BlurPair {
  float weight = 0;
  float offset = 0;
};

// w_0 … w_n, normalised so that the 2n + 1 taps w_|i| add up to 1.
std::vector<float> blurWeights(double sigma, int32_t sampleRadius);
// n / 2 pairs from the weights of blurWeights.
std::vector<BlurPair> blurPairs(const std::vector<float>& weights);

// Six significant digits, "%g" style, independent of the C locale's decimal point.
std::string shaderFloat(float value);

// The vertex text both passes share.
std::string blurVertexShaderText();
// The vertical pass into packed rows, drawn at (width, ceil(height / 2)) for a map of viewSize
// (width, height); texels fetched beyond the map read its edge rows.
std::string blurColumnShaderText(double sigma, int32_t sampleRadius);
// The horizontal pass from packed rows (the lower rows of a texture of any height) into packed
// rows.
std::string blurRowShaderText(double sigma, int32_t sampleRadius);

}  // namespace Kestrix::Bevel
