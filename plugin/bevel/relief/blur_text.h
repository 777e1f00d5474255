// The arithmetic and text behind the generated blur shaders: tap weights and the shader texts
// built from them.
//
// Both passes write two rows a texel: texel (x, j) holds red and green of pixels (x, 2j) in xy
// and (x, 2j + 1) in zw. The vertical pass's 2n + 2 rows fetched serve both pixels; the
// horizontal pass's 2n + 1 texels fetched carry both rows. Every tap is a texel fetched, none a
// filtered read between two: a filter weighs in float the row beside the one asked for by up to
// 1e-4 where the coordinate rounds, and that row may hold anything.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kestrix::Bevel {

// w_0 … w_n, normalised so that the 2n + 1 taps w_|i| add up to 1.
std::vector<float> blurWeights(double sigma, int32_t sampleRadius);

// Six significant digits, "%g" style, independent of the C locale's decimal point.
std::string shaderFloat(float value);

// The vertex text both passes share.
std::string blurVertexShaderText();
// The vertical pass into packed rows, drawn at (width, ceil(height / 2)) for a map of viewSize
// (width, height); texels fetched beyond the map read its edge rows.
std::string blurColumnShaderText(double sigma, int32_t sampleRadius);
// The horizontal pass from packed rows (the lower rows of a texture of any height) into packed
// rows; texels fetched beyond the map read its edge columns.
std::string blurRowShaderText(double sigma, int32_t sampleRadius);

}  // namespace Kestrix::Bevel
