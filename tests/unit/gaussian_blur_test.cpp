// The blur's sizes, weights and the numbers its generated texts carry, checked without a GL
// context.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/bevel/relief/blur_text.h"
#include "plugin/bevel/relief/gaussian_blur.h"

using namespace Kestrix::Bevel;

TEST(GaussianBlurTest, SampleRadiusIsTheEvenReachOfOneIn256) {
  // Each pair is a sigma and the tap radius expected for it. Every radius is even, and the radius
  // grows more slowly than sigma at large values: sigma 20 gives 36, but sigma 40 gives only 54.
  const std::vector<std::pair<double, int32_t>> cases = {{1, 4},   {2, 6},   {3, 8},  {4, 10},
                                                         {5, 12},  {6, 14},  {7, 16}, {10, 22},
                                                         {12, 24}, {20, 36}, {40, 54}};
  for (const auto& [sigma, radius] : cases) {
    EXPECT_EQ(blurSampleRadius(sigma), radius) << "sigma " << sigma;
  }
}

TEST(GaussianBlurTest, SigmaIsTheRoundedSizeAndStartsAtTwo) {
  GaussianBlur blur;
  EXPECT_EQ(blur.sigma(), 2);
  EXPECT_EQ(blur.sampleRadius(), 6);
  // A fresh blur has not yet built a shader program.
  EXPECT_EQ(blur.program(), nullptr);
  // Each pair maps a requested size to the stored sigma. Halves round up (2.5 to 3, 6.5 to 7), and
  // other fractions round to the nearest whole, so 2.4 stays 2.
  const std::vector<std::pair<double, double>> cases = {{1.4, 1}, {1.6, 2}, {2.5, 3}, {2.2, 2},
                                                        {2.4, 2}, {6.5, 7}, {40, 40}};
  for (const auto& [x, sigma] : cases) {
    blur.setSigma(x);
    EXPECT_EQ(blur.sigma(), sigma) << "setSigma " << x;
    // The radius follows the new sigma through the same function the first test checks.
    EXPECT_EQ(blur.sampleRadius(), blurSampleRadius(sigma)) << "setSigma " << x;
  }
}

TEST(GaussianBlurTest, TapWeightsAddUpToOne) {
  for (double sigma = 1; sigma <= 40; ++sigma) {
    // w holds the centre tap at index 0 and then one side only, so it has radius + 1 values.
    const std::vector<float> w = blurWeights(sigma, blurSampleRadius(sigma));
    double total = w[0];
    // Side taps count twice because the kernel mirrors them about the centre. For sigma 2, radius
    // 6, the sum is w[0] + 2(w[1] + … + w[6]).
    for (size_t i = 1; i < w.size(); ++i) total += 2.0 * w[i];
    EXPECT_NEAR(total, 1.0, 1e-6) << "sigma " << sigma;
  }
}

TEST(GaussianBlurTest, NumbersHaveSixSignificantDigitsInTheShortestForm) {
  // Six significant digits, with trailing zeros dropped. Values of 1e6 and up, or below 1e-4,
  // switch to exponent form with a two-digit exponent: 1234567 gives "1.23457e+06", while 999999
  // stays fixed.
  const std::vector<std::pair<float, std::string>> cases = {{0.398943f, "0.398943"},
                                                            {1.18243f, "1.18243"},
                                                            {0.00456569f, "0.00456569"},
                                                            {2.0f, "2"},
                                                            {0.5f, "0.5"},
                                                            {1.234567e-5f, "1.23457e-05"},
                                                            {0.0001f, "0.0001"},
                                                            {999999.0f, "999999"},
                                                            {1234567.0f, "1.23457e+06"},
                                                            {15.42163f, "15.4216"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(shaderFloat(value), text);
}
