/*
 * Blurs a height map with a separable Gaussian whose column and row programs are generated as text
 * for each rounded size pair and cached, most recently used last. setSigma only records sizes and
 * marks the blur dirty; the next run picks or builds the matching programs. A run makes sure a
 * packed intermediate exists, turns any given pixel areas into rectangle geometry for each pass,
 * then issues three draws through the executor: source into the destination's lower packed rows,
 * those rows into the intermediate, and the intermediate back into the destination a pixel a
 * fragment.
 */
#include "plugin/bevel/relief/gaussian_blur.h"

#include <algorithm>
#include <cmath>

#include "glsl/blur_unpack_frag.h"
#include "plugin/bevel/passes/executor.h"
#include "plugin/bevel/profiling/pass_costs.h"
#include "plugin/bevel/relief/blur_text.h"
#include "plugin/gpu/render_frame.h"
#include "plugin/gpu/shader_text.h"

using namespace gl33core;

namespace Kestrix::Bevel {
namespace {

// The two blurring passes set these; the last pass reads `source` and, in the shape, `shape`.
const std::vector<std::string> kBlurUniforms = {"source", "viewSize"};
const std::vector<std::string> kUnpackUniforms = {"source", "shape"};

std::unique_ptr<OpenglShader> makeProgram(const std::string& fragmentText,
                                          const std::vector<std::string>& uniforms) {
  return std::make_unique<OpenglShader>(blurVertexShaderText(), fragmentText, uniforms);
}

// The texels of the packed map holding the rows of `rects`.
std::vector<PixelRect> packedRows(const std::vector<PixelRect>& rects) {
  std::vector<PixelRect> packed;
  packed.reserve(rects.size());
  // y0 rounds down and y1 up, so the texels cover every row asked for: rows 3 to 6 (y0 3, y1 7)
  // become texels 1 to 3 (y0 1, y1 4), which hold rows 2 to 7.
  for (const PixelRect& r : rects) packed.push_back({r.x0, r.y0 / 2, r.x1, (r.y1 + 1) / 2});
  return packed;
}

// The pixels `rects` cover, as a share of `mapPixels`; all of them without rects.
double shareOf(const std::vector<PixelRect>* rects, double mapPixels) {
  // Overlapping rectangles are counted once each, so the share can exceed their union.
  if (rects == nullptr) return 1.0;
  double pixels = 0;
  for (const PixelRect& r : *rects) {
    pixels += static_cast<double>(r.x1 - r.x0) * static_cast<double>(r.y1 - r.y0);
  }
  return pixels / mapPixels;
}

}  // namespace

Apron blurApron(int32_t radiusX, int32_t radiusY) { return {1.0 * radiusX, 1.0 * radiusY}; }

int32_t blurSampleRadius(double sigma) {
  // The negated test also sends NaN to 0.
  if (!(sigma >= 1.0)) return 0;
  const double s = sigma * sigma;
  // Solves exp(-n²/2s)/sqrt(2πs) = 1/256 for n; for sigma 2, s is 4, the log is about -3.93, n²
  // about 31.5, n floors to 5 and is then made even, 6.
  const double n =
      std::floor(std::sqrt(std::log(std::sqrt(s * 6.2831853) * 0.00390625) * (s * -2.0)));
  // Blurs so wide that the density never reaches 1/256 have no radius by this rule.
  if (!(n >= 0.0)) return 0;
  const auto radius = static_cast<int32_t>(n);
  return radius % 2 == 0 ? radius : radius + 1;
}

GaussianBlur::GaussianBlur()
    : unpack_(makeProgram(glsl::blur_unpack_frag, kUnpackUniforms)),
      unpackInShape_(
          makeProgram(withDefine(glsl::blur_unpack_frag, "SHAPE_MASK"), kUnpackUniforms)) {}

GaussianBlur::~GaussianBlur() {
  // The cached programs go first, then the pointer into them is cleared, so it never outlives what
  // it points at.
  programs_.clear();
  program_ = nullptr;
  unpack_.reset();
  unpackInShape_.reset();
}

void GaussianBlur::setSigma(double x, double y) {
  // Sizes below 1, and NaN, become 0; 2.5 rounds to 3.
  const double sizes[2] = {x >= 1.0 ? std::round(x) : 0.0, y >= 1.0 ? std::round(y) : 0.0};
  // Unchanged rounded sizes leave the current program and the dirty flag as they are.
  if (sizes[0] == sigma_[0] && sizes[1] == sigma_[1]) return;
  for (int a = 0; a < 2; ++a) {
    sigma_[a] = sizes[a];
    sampleRadius_[a] = blurSampleRadius(sizes[a]);
  }
  dirty_ = true;
}

std::string GaussianBlur::columnShaderText() const {
  return blurColumnShaderText(sigma_[1], sampleRadius_[1]);
}

std::string GaussianBlur::rowShaderText() const {
  return blurRowShaderText(sigma_[0], sampleRadius_[0]);
}

void GaussianBlur::run(Executor& executor, const double (&viewSize)[2], GLuint source,
                       GLuint destination, GLuint givenIntermediate,
                       const std::vector<PixelRect>* firstArea,
                       const std::vector<PixelRect>* secondArea, GLuint shape) {
  viewSize_[0] = viewSize[0];
  viewSize_[1] = viewSize[1];
  if (dirty_) {
    const std::pair<double, double> sizes{sigma_[0], sigma_[1]};
    const auto kept = std::find_if(programs_.begin(), programs_.end(),
                                   [&](const auto& entry) { return entry.first == sizes; });
    if (kept != programs_.end()) {
      program_ = kept->second.get();
      // The Programs object lives on the heap, so program_ stays valid while its owning entry is
      // moved.
      std::rotate(kept, kept + 1, programs_.end());  // now the most recently used
    } else {
      // The front entry is the least recently used one and is dropped to keep at most
      // kKeptPrograms.
      if (programs_.size() >= kKeptPrograms) programs_.erase(programs_.begin());
      auto program =
          std::make_unique<Programs>(Programs{makeProgram(columnShaderText(), kBlurUniforms),
                                              makeProgram(rowShaderText(), kBlurUniforms)});
      program_ = program.get();
      programs_.emplace_back(sizes, std::move(program));
    }
    dirty_ = false;
  }
  double packed[2];
  packedSize(viewSize_, packed);
  // The kept texture is made only when the caller gives none, and is remade whenever the packed
  // size changes; the old one is released before the new one is created.
  if (givenIntermediate == 0 &&
      (!intermediate_ || intermediateSize_[0] != packed[0] || intermediateSize_[1] != packed[1])) {
    intermediate_.reset();
    intermediate_ = executor.frame().createTexture(packed, true, false);
    intermediateSize_[0] = packed[0];
    intermediateSize_[1] = packed[1];
  }
  const GLuint intermediate = givenIntermediate != 0 ? givenIntermediate : intermediate_.get();

  // Areas as rectangles of triangles: one draw a pass, where the scissor took one a rectangle.
  const auto area = [](RectGeometry& geometry, const std::vector<PixelRect>* rects,
                       const double(&size)[2]) -> const RectGeometry* {
    if (rects == nullptr) return nullptr;
    geometry.set(*rects, static_cast<int32_t>(size[0]), static_cast<int32_t>(size[1]));
    return &geometry;
  };
  std::vector<PixelRect> firstRows, secondRows;
  if (firstArea != nullptr) firstRows = packedRows(*firstArea);
  if (secondArea != nullptr) secondRows = packedRows(*secondArea);
  // Both blurring passes draw in packed space: the vertical one over the rows the horizontal one
  // reads, the horizontal one over the rows kept.
  const RectGeometry* columnArea = area(columnArea_, firstArea ? &firstRows : nullptr, packed);
  const RectGeometry* rowArea = area(rowArea_, secondArea ? &secondRows : nullptr, packed);
  // The last pass draws the kept area in whole pixels, at the map's own size.
  const RectGeometry* unpackArea = area(unpackArea_, secondArea, viewSize_);
  const double mapPixels = viewSize_[0] * viewSize_[1];
  // These shares only scale the passes' work estimates.
  const double readShare = shareOf(firstArea, mapPixels);
  const double keptShare = shareOf(secondArea, mapPixels);
  // Reads the member viewSize_, which outlives the draws that call it.
  const auto setViewSize = [this](OpenglShader& program) {
    program.setVec2("viewSize", viewSize_[0], viewSize_[1]);
  };
  // The vertical pass into the destination's lower rows, the horizontal pass from them into the
  // intermediate, the last pass from it into the destination: the two passes that blur draw a
  // fragment for two pixels, and no texture beyond the intermediate is needed.
  executor.draw(
      {.pass = kBlurPass,
       .program = *program_->column,
       .target = destination,
       .targetSize = packed,
       .area = columnArea,
       .textures = {{"source", source, 0}},
       .uniforms = setViewSize,
       .positionSize = 2,
       .work = [&] { return blurColumnWork(destination, source, sampleRadius_[1], readShare); }});
  executor.draw({.pass = kBlurPass,
                 .program = *program_->row,
                 .target = intermediate,
                 .targetSize = packed,
                 .area = rowArea,
                 .textures = {{"source", destination, 0}},
                 .uniforms = setViewSize,
                 .positionSize = 2,
                 .work = [&] {
                   return blurRowWork(intermediate, destination, sampleRadius_[0], keptShare);
                 }});
  std::vector<TextureInput> unpackInputs = {{"source", intermediate, 0}};
  // A shape goes on unit 1 and selects the program built with SHAPE_MASK.
  if (shape != 0) unpackInputs.push_back({"shape", shape, 1});
  executor.draw({.pass = kBlurPass,
                 .program = shape != 0 ? *unpackInShape_ : *unpack_,
                 .target = destination,
                 .targetSize = viewSize_,
                 .area = unpackArea,
                 .textures = unpackInputs,
                 .positionSize = 2,
                 .work = [&] {
                   // Without a shape, the estimate counts the source as the third texture.
                   return blurUnpackWork(destination, intermediate, shape != 0 ? shape : source,
                                         keptShare);
                 }});
}

}  // namespace Kestrix::Bevel
