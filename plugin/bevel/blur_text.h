// The arithmetic and text behind the generated blur shaders: tap weights, the linear-sampling
// pairs that fold two taps into one read, and the shader texts built from them.
//
// The vertical pass writes two rows a texel: texel (x, j) holds red and green of pixels (x, 2j)
// in xy and (x, 2j + 1) in zw, each of the 2n + 2 rows it fetches serving both. The horizontal
// pass reads that packed map through the linear filter, a read between two texels of a row
// standing for two taps, and writes one pixel a fragment.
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
// The vertical pass into the packed map, drawn at (width, ceil(height / 2)) for a map of
// viewSize (width, height); texels fetched beyond the map read its edge rows.
std::string blurColumnShaderText(double sigma, int32_t sampleRadius);
// The horizontal pass from the packed map: red and green blurred, blue repeating red, alpha 1.
std::string blurRowShaderText(double sigma, int32_t sampleRadius);

}  // namespace Kestrix::Bevel
