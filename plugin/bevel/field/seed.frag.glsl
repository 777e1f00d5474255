#version 330
// Seeds of the distance field: points on the layer's edge, found to a fraction of a pixel, so
// that the field measures the distance to the edge itself and not to a cloud of pixel centres.
// The edge is where the alpha falls from the shape to transparency (below 0.01), at half of the
// alpha it falls from: 0.5 on an opaque layer's antialiased edge, and along the pixels' own
// borders where a hard stretch of an antialiased layer's edge runs along them. A layer whose
// every edge is hard keeps the centres of the transparent pixels beside it. A pixel the edge
// crosses gets the point where it does, every other pixel the far coordinate, which no
// jump-flood candidate can lose to; with it (in a seed's z) the pixel's own alpha relative to
// the one the edge falls from (0.5 and above: inside the edge) and (in w) the layer's alpha.
// The map is packed as the flood's steps read it: a fragment seeds pixels (2i, y) and
// (2i + 1, y) and writes their points in xy and zw of texel (i, y), from one 4 x 3 block of the
// layer's samples that both pixels' neighbourhoods lie in.
uniform sampler2D t0;
// Where this frame's maps and layer lie, counted from the layer's corner: its first map pixel, and
// its layer texture's first texel in the layer's pixels. Points and the pixels' centres are in
// map pixels from the layer's corner, so that a part of a frame finds exactly the points the
// whole does, whatever area the whole covers.
uniform vec2 mapOrigin;
uniform vec2 inputOffset;
// The layer's pixels a map pixel spans (1, 2 or 3 by Quality).
uniform float scale;
// 1 when every edge of the layer is hard (each pixel transparent or at one opacity) and the map is
// at the layer's own size; then nothing places the edge within its pixels.
uniform float hardLayer;
layout(location = 0) out vec4 colourOut;
// The side and alpha again for the flood's last level, which reads no seed map: the alpha,
// negated outside the edge (-0.0 for a transparent pixel), of the texel's two pixels. Written
// where a second target is bound.
layout(location = 1) out vec2 sideAlphaOut;

const vec2 kFar = vec2(999999.0);
// Below this a pixel is transparent, whatever its neighbours hold.
const float kTransparent = 0.01;
// Within half an 8-bit level of 0 or of the plateau, a pixel is not antialiased.
const float kHard = 0.5 / 255.0;
// Ratios of 8-bit alphas other than one half lie at least 1/510 from it; 16-bit ones of the same
// alphas within 1/16000.
const float kTie = 1.0 / 4096.0;

// The uploaded layer keeps the host's A, R, G, B order in r, g, b, a: alpha is r. Points are
// in map pixels from the layer's corner, sampled between the layer's texels with a linear filter as a
// pixel's centre is: map pixel m spans the layer's pixels m * scale to (m + 1) * scale.
// Built a second time with AT_TEXELS defined for a map at the layer's own size, where every
// sample falls on a texel's centre: fetched, it skips the filter's work.
#ifdef AT_TEXELS
float alphaAt(vec2 at) {
  ivec2 p = clamp(ivec2(at - inputOffset), ivec2(0), textureSize(t0, 0) - 1);
  return texelFetch(t0, p, 0).r;
}
#else
// Between the layer's texels the filter is this shader's own, in float, as a float texture's
// would be: an 8-bit layer comes as it is, and a driver may weigh 8-bit texels in a few bits
// (llvmpipe: up to 141 levels off at an edge at Quality Medium). Clamped to the edge, the four
// texels around the point weighed by its distances to their centres.
// The weights come from the point in the layer's pixels, not in the texture's, so that every part
// of a frame weighs a point alike.
float alphaAt(vec2 point) {
  ivec2 size = textureSize(t0, 0);
  vec2 at = clamp(point * scale - 0.5, inputOffset, inputOffset + vec2(size - 1));
  vec2 low = floor(at);
  vec2 weight = at - low;
  ivec2 p0 = ivec2(low - inputOffset);
  ivec2 p1 = min(p0 + 1, size - 1);
  float a0 = texelFetch(t0, p0, 0).r;
  float a1 = texelFetch(t0, ivec2(p1.x, p0.y), 0).r;
  float b0 = texelFetch(t0, ivec2(p0.x, p1.y), 0).r;
  float b1 = texelFetch(t0, p1, 0).r;
  float a = a0 + (a1 - a0) * weight.x;
  float b = b0 + (b1 - b0) * weight.x;
  return a + (b - a) * weight.y;
}
#endif

bool isHard(float a) { return a <= kHard || a >= 1.0 - kHard; }

// How far the pixel's centre lies from a straight edge that covers `a` of it, along the edge's
// unit normal g (positive when the centre is outside): the area a line cuts from a square
// (Gustavson and Strand's anti-aliased distance transform).
float edgeOffset(vec2 g, float a) {
  g = abs(g);
  if (g.x < g.y) g = g.yx;
  float a1 = 0.5 * g.y / g.x;
  if (a < a1) return 0.5 * (g.x + g.y) - sqrt(2.0 * g.x * g.y * a);
  if (a < 1.0 - a1) return (0.5 - a) * g.x;
  return -0.5 * (g.x + g.y) + sqrt(2.0 * g.x * g.y * (1.0 - a));
}

// The seed of the pixel centred at `pixel` from its 3 x 3 neighbourhood `n` of the layer's
// alphas, row by row, the pixel at 4.
vec4 seedOf(float n[9], vec2 pixel) {
  float largest = 0.0;
  float lowest = 1.0;
  for (int k = 0; k < 9; ++k) {
    largest = max(largest, n[k]);
    lowest = min(lowest, n[k]);
  }
  float alpha = n[4];
  // Only beside a transparent pixel can the edge be near: a step between two opacities inside
  // the shape is no edge.
  if (lowest >= kTransparent || largest < kTransparent) {
    return vec4(kFar, largest < kTransparent ? 0.0 : 1.0, alpha);
  }
  // The plateau the edge falls from: the alpha across this pixel from the transparency (from a
  // transparent side neighbour, or from a corner one if no side is open), at least its own. Not
  // the largest alpha around: where a half-opaque part of the shape meets an opaque one at the
  // edge, the half-opaque pixels are as hard-edged as the rest of their part.
  float reference = alpha;
  bool sideOpen = false;
  for (int k = 1; k < 9; k += 2) {
    if (n[k] < kTransparent) reference = max(reference, n[8 - k]);
    sideOpen = sideOpen || n[k] < kTransparent;
  }
  for (int k = 0; k < 9; k += 2) {
    if (!sideOpen && k != 4 && n[k] < kTransparent) reference = max(reference, n[8 - k]);
  }
  float plateau = reference >= kTransparent ? reference : largest;
  for (int k = 0; k < 9; ++k) {
    n[k] = n[k] < kTransparent ? 0.0 : min(n[k] / plateau, 1.0);
    // Half the plateau exactly (64 of 128) is inside; a deeper world's rounding of the same
    // alphas must not move it out, and with it the edge by a pixel.
    if (abs(n[k] - 0.5) < kTie) n[k] = 0.5;
  }
  float own = n[4];
  bool inside = own >= 0.5;
  bool hard = isHard(own);

  if (hard && hardLayer > 0.5) {
    // A layer whose every edge is hard says nothing of where within its pixels the edge runs,
    // and keeps the field it always had: the distance to the centre of the nearest transparent
    // pixel. At the border half a pixel in, its bevel's crest would move across a row, and its
    // straight edges change by up to a hundred levels along it. Every transparent pixel touching
    // the shape is a seed at its own centre, and an inside pixel beside one stores that centre.
    for (int k = 0; k < 9; ++k) {
      if (k == 4 || (n[k] >= 0.5) == inside) continue;
      if (!inside) {
        return vec4(pixel, own, alpha);
      }
      if (k % 2 == 1) {
        return vec4(pixel + vec2(k % 3 - 1, k / 3 - 1), own, alpha);
      }
    }
    return vec4(kFar, own, alpha);
  }

  if (hard) {
    // On any other layer a hard stretch of edge is part of an antialiased edge that runs along
    // the pixels' borders here (the flat top of a circle, the straight side of a letter).
    // Between two hard pixels the alpha crosses half way from one centre to the other: the
    // edge's point is the middle of a border this pixel shares with a pixel of the other side.
    // Inside, only a hard pixel's border: beside an antialiased one, the edge runs within that
    // pixel, which knows better where. Outside, any border is on or beyond the edge.
    for (int k = 1; k < 9; k += 2) {
      if ((n[k] >= 0.5) != inside && (!inside || isHard(n[k]))) {
        return vec4(pixel + 0.5 * vec2(k % 3 - 1, k / 3 - 1), own, alpha);
      }
    }
    return vec4(kFar, own, alpha);
  }

  // An antialiased pixel holds the edge if any pixel around it lies on the other side. The
  // edge's normal is the alpha's gradient (an isotropic Sobel kernel), towards the inside.
  bool crossed = false;
  vec2 across = vec2(0.0);
  for (int k = 0; k < 9; ++k) {
    if ((n[k] >= 0.5) != inside && !crossed) across = vec2(k % 3 - 1, k / 3 - 1);
    crossed = crossed || (n[k] >= 0.5) != inside;
  }
  if (!crossed) {
    return vec4(kFar, own, alpha);
  }
  const float r2 = 1.41421356;
  vec2 g = vec2(n[2] + r2 * n[5] + n[8] - n[0] - r2 * n[3] - n[6],
                n[6] + r2 * n[7] + n[8] - n[0] - r2 * n[1] - n[2]);
  if (length(g) < 1e-4) {
    // No direction to go by (a line one pixel thin): the edge lies halfway to the neighbour.
    return vec4(pixel + 0.5 * across, own, alpha);
  }
  vec2 normal = normalize(g);
  // Where the edge runs straight across the 3 x 3 block, the block's coverage places it nine
  // times less coarsely than the pixel's own (an 8-bit or supersampled alpha comes in steps);
  // where the block holds more than that one edge (a thin stroke, a tight corner) the two
  // disagree, and the pixel's own is the better guess.
  float block = 0.0;
  for (int k = 0; k < 9; ++k) block += n[k];
  float offset = edgeOffset(normal, own);
  float blockOffset = 3.0 * edgeOffset(normal, block / 9.0);
  if (abs(blockOffset - offset) < 0.25) offset = blockOffset;
  return vec4(pixel + offset * normal, own, alpha);
}

// The side and alpha the last level reads, from a seed.
float sideOf(vec4 seed) { return seed.z >= 0.5 ? seed.w : -seed.w; }

#ifdef PLAIN_HEIGHT
// Built a third time for the pixels farther than the distance limit from every edge, whose 3 x 3
// neighbourhood is all transparent or all not, one pixel a fragment into the height map: the
// heights the flood's last step would give them (the distance capped at 1), without the flood.
void main() {
  float plain = alphaAt(gl_FragCoord.xy + mapOrigin);
  bool solid = plain >= kTransparent;
  colourOut = vec4(solid ? plain : 0.0, solid ? 0.0 : -1.0, solid ? plain : 0.0, plain);
}
#else
void main() {
  vec2 pixel = vec2(2.0 * floor(gl_FragCoord.x) + 0.5, gl_FragCoord.y) + mapOrigin;
#ifdef FAR_SEED
  // Built a fourth time for the pixels whose 3 x 3 neighbourhood is all transparent or all not,
  // where no edge can be: what the seed gives them, from their own alpha alone.
  float first = alphaAt(pixel);
  float second = alphaAt(pixel + vec2(1.0, 0.0));
  colourOut = vec4(kFar, kFar);
  sideAlphaOut = vec2(sideOf(vec4(kFar, first < kTransparent ? 0.0 : 1.0, first)),
                      sideOf(vec4(kFar, second < kTransparent ? 0.0 : 1.0, second)));
#else
  float block[12];  // rows from below, columns 2i - 1 to 2i + 2
  for (int k = 0; k < 12; ++k) block[k] = alphaAt(pixel + vec2(k % 4 - 1, k / 4 - 1));
  float first[9];
  float second[9];
  for (int k = 0; k < 9; ++k) {
    first[k] = block[k / 3 * 4 + k % 3];
    second[k] = block[k / 3 * 4 + k % 3 + 1];
  }
  vec4 a = seedOf(first, pixel);
  vec4 b = seedOf(second, pixel + vec2(1.0, 0.0));
  colourOut = vec4(a.xy, b.xy);
  sideAlphaOut = vec2(sideOf(a), sideOf(b));
#endif
}
#endif
