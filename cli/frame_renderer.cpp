/*
 * Downsamples images with an alpha-weighted box filter, moves them into the simulator's worlds,
 * and drives renders of the effect through FrameRenderer. Each render call downsamples the input
 * and the Map Layer to the current denominators and converts them to worlds of the render's depth.
 * renderWorld then points the parameters at them, sets the time and size in the in data, and sends
 * either smart render or PF_Cmd_RENDER. The downsample, protocol, region, input bounds and Map
 * Layer set beforehand are stored and apply to every later render.
 */
#include "frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "image_depth.h"

namespace ostra::cli {

namespace {

// A channel's full intensity, and an average turned back into a channel.
constexpr double fullOf(uint8_t) { return 255.0; }
constexpr double fullOf(float) { return 1.0; }
uint8_t channelOf(double value, uint8_t) {
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}
float channelOf(double value, float) { return static_cast<float>(value); }

// Each output pixel averages an nx by ny block, and columns and rows past the last whole block are
// ignored: a width of 5 at nx 2 gives 2 pixels, from columns 0 to 3.
template <typename Channel>
Image<Channel> boxFiltered(const Image<Channel>& image, int nx, int ny) {
  if (nx <= 1 && ny <= 1) return image;
  nx = std::max(nx, 1);
  ny = std::max(ny, 1);
  Image<Channel> out;
  out.width = std::max(1, image.width / nx);
  out.height = std::max(1, image.height / ny);
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  const double full = fullOf(Channel{});
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      // Averaged with alpha weighting, so that transparent pixels lend no colour.
      double sum[4] = {0, 0, 0, 0};
      int count = 0;
      for (int sy = y * ny; sy < std::min(image.height, (y + 1) * ny); ++sy) {
        for (int sx = x * nx; sx < std::min(image.width, (x + 1) * nx); ++sx) {
          const Channel* p = &image.rgba[(static_cast<std::size_t>(sy) * image.width + sx) * 4];
          const double a = p[3] / full;
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
          sum[3] += p[3];
          ++count;
        }
      }
      Channel* q = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
      // Colour sums are weighted by alpha and divided by the mean alpha: 8-bit (255,0,0,255) and
      // (0,0,255,0) give red 255, blue 0 and alpha 128, which is 127.5 rounded.
      const double alpha = sum[3] / count;
      for (int c = 0; c < 3; ++c) {
        q[c] = alpha > 0 ? channelOf(sum[c] / count / (alpha / full), Channel{}) : Channel{};
      }
      q[3] = channelOf(alpha, Channel{});
    }
  }
  return out;
}

}  // namespace

RgbaImage downsampled(const RgbaImage& image, int nx, int ny) { return boxFiltered(image, nx, ny); }

FloatImage downsampled(const FloatImage& image, int nx, int ny) {
  return boxFiltered(image, nx, ny);
}

hostsim::World toWorld(const RgbaImage& image) {
  hostsim::World world(image.width, image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      // PF_Pixel's members run alpha, red, green, blue, so the straight RGBA channels are
      // reordered here, and reordered back in fromWorld.
      world.at(x, y) = {p[3], p[0], p[1], p[2]};
    }
  }
  return world;
}

RgbaImage fromWorld(const hostsim::World& world) {
  RgbaImage image;
  image.width = world.width();
  image.height = world.height();
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const PF_Pixel& p = world.at(x, y);
      uint8_t* q = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      q[0] = p.red;
      q[1] = p.green;
      q[2] = p.blue;
      q[3] = p.alpha;
    }
  }
  return image;
}

FrameRenderer::FrameRenderer(const std::string& modulePath) : session_(modulePath) {}

void FrameRenderer::setDownsample(int x, int y) {
  if (x < 1 || y < 1) throw std::invalid_argument("the downsample factor must be at least 1");
  downsample_[0] = x;
  downsample_[1] = y;
  // The host takes each downsample as a ratio, here 1 over the factor.
  host().setDownsample({1, static_cast<A_u_long>(x)}, {1, static_cast<A_u_long>(y)});
}

void FrameRenderer::setMapLayer(std::optional<RgbaImage> image) {
  mapLayerImage_ = std::move(image);
}

bool FrameRenderer::smartRender() {
  // A protocol set explicitly wins; under Auto, the effect's own PF_OutFlag2_SUPPORTS_SMART_RENDER
  // decides.
  if (protocol_ != Protocol::Auto) return protocol_ == Protocol::SmartRender;
  return (session_.host().outData().out_flags2 & PF_OutFlag2_SUPPORTS_SMART_RENDER) != 0;
}

RgbaImage FrameRenderer::render(const RgbaImage& input, double seconds, double framesPerSecond) {
  // The input's full width and height go on to renderWorld, so the parameters see the layer's size
  // before the downsample.
  hostsim::World inputWorld = toWorld(downsampled(input, downsample_[0], downsample_[1]));
  return fromWorld(renderWorld(inputWorld, input.width, input.height, seconds, framesPerSecond));
}

FloatImage FrameRenderer::render(const FloatImage& input, PF_PixelFormat format, double seconds,
                                 double framesPerSecond) {
  // A host gives an effect only the depths it declares, and float only through smart render.
  const PF_OutData& declared = session_.host().outData();
  const bool deep = (declared.out_flags & PF_OutFlag_DEEP_COLOR_AWARE) != 0;
  const bool floats = (declared.out_flags2 & PF_OutFlag2_FLOAT_COLOR_AWARE) != 0;
  // 8-bit needs no flag, 16-bit needs the deep-colour flag, and float needs the float flag and the
  // smart render path.
  if (format == PF_PixelFormat_ARGB64 && !deep) {
    throw std::runtime_error("the effect does not declare 16-bit worlds");
  }
  if (format == PF_PixelFormat_ARGB128 && (!floats || !smartRender())) {
    throw std::runtime_error("the effect does not declare float worlds through smart render");
  }
  hostsim::World inputWorld = toWorld(downsampled(input, downsample_[0], downsample_[1]), format);
  return floatFromWorld(
      renderWorld(inputWorld, input.width, input.height, seconds, framesPerSecond));
}

void FrameRenderer::setInputBounds(std::optional<hostsim::InputBounds> bounds) {
  inputBounds_ = bounds;
  host().smartRender().setInputBounds(bounds);
}

hostsim::World FrameRenderer::renderWorld(hostsim::World& inputWorld, int fullWidth, int fullHeight,
                                          double seconds, double framesPerSecond) {
  if (inputBounds_) {
    // With input bounds, the layer's full size is the reference size scaled back up: a refWidth of
    // 960 at downsample 2 gives 1920.
    fullWidth = inputBounds_->refWidth * downsample_[0];
    fullHeight = inputBounds_->refHeight * downsample_[1];
  }
  params().setInputLayer(&inputWorld.def(), fullWidth, fullHeight);
  const int mapLayerIndex = params().indexOf("Map Layer");
  if (mapLayerIndex >= 0) {
    hostsim::ParamValue layer;
    if (mapLayerImage_) {
      const RgbaImage delivered = downsampled(*mapLayerImage_, downsample_[0], downsample_[1]);
      // This is a member rather than a local, so the world that layer.layer points to still exists
      // when the command is sent below; a render that is not 8-bit gets the Map Layer at the
      // input's depth.
      mapLayer_ = inputWorld.format() == PF_PixelFormat_ARGB32
                      ? toWorld(delivered)
                      : toWorld(toFloat(delivered), inputWorld.format());
      layer.layer = &mapLayer_.def();
    }
    // This is set even without an image, so a layer from an earlier render is replaced by a
    // ParamValue left as constructed.
    params().setValue(mapLayerIndex, layer);
  }

  // Whole frames at the frame rate when there is one; otherwise milliseconds.
  PF_InData& in = host().inData();
  if (framesPerSecond > 0) {
    // At 29.97 fps and 1 second this gives time_scale 29970, time_step 1000 and current_time
    // 30000, which is frame 30. Without a rate, 0.5 seconds gives 500 over 1000.
    in.time_scale = static_cast<A_u_long>(std::lround(framesPerSecond * 1000));
    in.time_step = 1000;
    in.current_time = static_cast<A_long>(std::lround(seconds * framesPerSecond) * 1000);
  } else {
    in.time_scale = 1000;
    in.time_step = 1;
    in.current_time = static_cast<A_long>(std::lround(seconds * 1000));
  }
  in.width = inputWorld.width();
  in.height = inputWorld.height();

  // The world goes with this call, whichever way it ends.
  struct InputLayerReset {
    hostsim::ParamStore& params;
    ~InputLayerReset() { params.setInputLayer(nullptr); }
  } reset{params()};
  if (smartRender()) {
    hostsim::SmartRenderResult result = host().smartRender().run(region_);
    throwIfFailed("Smart Render", result.err(), result.hostContextCurrent, result.message);
    return std::move(result.output);
  }
  if (region_) throw std::runtime_error("a region is asked for through smart render only");
  // The Render path gets an output world of the input's format, at the delivered size.
  hostsim::World output =
      hostsim::World::withFormat(inputWorld.format(), inputWorld.width(), inputWorld.height());
  hostsim::ParamArray array = host().paramArray();
  sendOrThrow(host(), PF_Cmd_RENDER, "Render", array.data(), &output.def());
  return output;
}

}  // namespace ostra::cli
