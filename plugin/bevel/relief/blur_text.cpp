#include "plugin/bevel/relief/blur_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Kestrix::Bevel {
std::vector<float> blurWeights(double sigma, int32_t sampleRadius) {
  // No blur along the axis: the pixel alone.
  if (!(sigma > 0.0)) return {1.0f};
  const double s = sigma * sigma;
  std::vector<float> weights(static_cast<size_t>(std::max(sampleRadius, 0)) + 1);
  // The total is summed in single precision, in tap order, so the texts stay stable across
  // compilers; every tap but the centre counts twice.
  float total = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    const double d = static_cast<double>(i);
    weights[i] =
        static_cast<float>((1.0 / std::sqrt(s * 6.2831853)) * std::exp(d * d / (s * -2.0)));
    total += i == 0 ? weights[i] : 2.0f * weights[i];
  }
  for (float& w : weights) w = w / total;
  return weights;
}

std::string shaderFloat(float value) {
  // to_chars formats as "%.6g" would in the "C" locale, whatever locale the host has set.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return std::string(text, result.ptr);
}

std::string blurVertexShaderText() {
  return "#version 330\n in vec2 position; in vec2 input_uv;\n"
         "void main() { gl_Position = vec4(position, 0.0, 1.0); }\n";
}

std::string blurColumnShaderText(double sigma, int32_t sampleRadius) {
  const std::vector<float> weights = blurWeights(sigma, sampleRadius);
  const auto n = static_cast<int32_t>(weights.size()) - 1;
  const auto weight = [&](int32_t tap) {
    return shaderFloat(weights[static_cast<size_t>(std::abs(tap))]);
  };
  std::string text =
      "#version 330\n uniform sampler2D source; out vec4 colourOut;\n"
      "uniform vec2 viewSize;\n"
      "void main() {\n"
      "    int x = int(gl_FragCoord.x);\n"
      "    int y = 2 * int(gl_FragCoord.y);\n"
      "    int lastRow = int(viewSize.y) - 1;\n"
      "    vec2 low = vec2(0.0);\n"
      "    vec2 high = vec2(0.0);\n"
      "    vec2 t;\n";
  // Rows y - n ... y + 1 + n; row y + i weighs w_|i| for the lower pixel, w_|i - 1| for the
  // upper one.
  for (int32_t i = -n; i <= n + 1; ++i) {
    text += "    t = texelFetch(source, ivec2(x, clamp(y + (" + std::to_string(i) +
            "), 0, lastRow)), 0).rg;\n";
    if (i <= n) text += "    low += t * " + weight(i) + ";\n";
    if (i - 1 >= -n) text += "    high += t * " + weight(i - 1) + ";\n";
  }
  text += "    colourOut = vec4(low, high);\n}\n";
  return text;
}

std::string blurRowShaderText(double sigma, int32_t sampleRadius) {
  const std::vector<float> weights = blurWeights(sigma, sampleRadius);
  std::string text =
      "#version 330\n uniform sampler2D source; out vec4 colourOut;\n"
      "uniform vec2 viewSize;\n"
      "void main() {\n"
      "    ivec2 p = ivec2(gl_FragCoord.xy);\n"
      "    int lastColumn = int(viewSize.x) - 1;\n"
      "    vec4 sum = texelFetch(source, p, 0) * " +
      shaderFloat(weights[0]) + ";\n";
  // Columns x - i and x + i weigh alike; both rows of the texel at once.
  for (size_t i = 1; i < weights.size(); ++i) {
    const std::string k = std::to_string(i);
    text += "    sum += (texelFetch(source, ivec2(min(p.x + " + k +
            ", lastColumn), p.y), 0) + texelFetch(source, ivec2(max(p.x - " + k +
            ", 0), p.y), 0)) * " + shaderFloat(weights[i]) + ";\n";
  }
  text += "    colourOut = sum;\n}\n";
  return text;
}

}  // namespace Kestrix::Bevel
