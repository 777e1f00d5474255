// Renders images through the module's Render command, the way a host renders a layer: the
// input at the host's downsampled size, the parameters at a given time, an optional Map Layer.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "AE_EffectPixelFormat.h"
#include "effect_session.h"
#include "hostsim/smart_render.h"
#include "hostsim/world.h"
#include "png_io.h"

namespace ostra::cli {

class FrameRenderer {
 public:
  // How frames reach the effect: through the smart render protocol when the effect declares it
  // (Auto), as the host does, or through one protocol whatever the effect declares.
  enum class Protocol { Auto, Render, SmartRender };

  // Loads the module and sets it up; throws std::runtime_error.
  explicit FrameRenderer(const std::string& modulePath);

  hostsim::ParamStore& params() { return session_.host().params(); }
  hostsim::Host& host() { return session_.host(); }

  // The host's downsample denominators: layers (the Map Layer too) are delivered at 1/x of their
  // width and 1/y of their height, and points scaled alike.
  void setDownsample(int x, int y);
  void setDownsample(int denominator) { setDownsample(denominator, denominator); }
  // The Map Layer's pixels, or none; delivered at the depth of each render.
  void setMapLayer(std::optional<RgbaImage> image);
  void setProtocol(Protocol protocol) { protocol_ = protocol; }
  // The output rectangle asked for, in the delivered layer's pixels, as a host asks for the part
  // it shows; none: the whole layer. Only smart render asks for a part: a region under the
  // Render protocol throws std::runtime_error at the render.
  void setRegion(std::optional<PF_LRect> region) { region_ = region; }
  // Where the input's pixels lie in the layer, as an effect before this one that grew its buffer
  // hands them on (hostsim/smart_render.h); the layer's size there places the points' defaults.
  // None: the input is the layer.
  void setInputBounds(std::optional<hostsim::InputBounds> bounds);
  // Whether frames go through smart render: the protocol set, or the effect's out flags.
  bool smartRender();

  // The effect's output for `input` at `seconds`, at the delivered (downsampled) size (the
  // region's, given one, where it meets the layer), in 8-bit worlds.
  RgbaImage render(const RgbaImage& input, double seconds = 0, double framesPerSecond = 0);
  // The same in worlds of `format` (PF_PixelFormat_ARGB32, ARGB64 or ARGB128): the channels of
  // 0 to 1 in and out, above 1 where a float world keeps them. Throws std::runtime_error when the
  // effect does not declare that depth for the protocol used.
  FloatImage render(const FloatImage& input, PF_PixelFormat format, double seconds = 0,
                    double framesPerSecond = 0);

 private:
  // `input` at the delivered size, of the render's depth; `fullWidth` and `fullHeight` are the
  // layer's before the downsample. Returns the output world.
  hostsim::World renderWorld(hostsim::World& input, int fullWidth, int fullHeight, double seconds,
                             double framesPerSecond);

  EffectSession session_;
  int downsample_[2] = {1, 1};
  Protocol protocol_ = Protocol::Auto;
  std::optional<PF_LRect> region_;
  std::optional<hostsim::InputBounds> inputBounds_;
  std::optional<RgbaImage> mapLayerImage_;
  hostsim::World mapLayer_;
};

// A box-filtered reduction to 1/nx of the width and 1/ny of the height (at least 1 pixel), as a
// host's preview makes.
RgbaImage downsampled(const RgbaImage& image, int nx, int ny);
FloatImage downsampled(const FloatImage& image, int nx, int ny);
inline RgbaImage downsampled(const RgbaImage& image, int n) { return downsampled(image, n, n); }
inline FloatImage downsampled(const FloatImage& image, int n) { return downsampled(image, n, n); }
// Straight-alpha RGBA to the host's 8-bit ARGB world and back.
hostsim::World toWorld(const RgbaImage& image);
RgbaImage fromWorld(const hostsim::World& world);

}  // namespace ostra::cli
