#version 330
// Seeds of the distance field: points on the layer's edge, found to a fraction of a pixel, so
// that the field measures the distance to the edge itself and not to a cloud of pixel centres.
// The edge is where the alpha falls from the shape to transparency (below 0.01), at half of the
// alpha it falls from: 0.5 on an opaque layer's antialiased edge, and along the pixels' own
// borders where a hard stretch of an antialiased layer's edge runs along them. Where it falls
// over two pixels or more (a soft edge), the contour at half its plateau between the pixels'
// centres, the same for every pixel beside it. A layer whose every edge is hard keeps the
// centres of the transparent pixels beside it. A pixel the edge crosses gets the point where it
// does, every other pixel the far coordinate, which no jump-flood candidate can lose to; with it
// (in a seed's z) the pixel's own alpha relative to the one the edge falls from (0.5 and above:
// inside the edge) and (in w) the layer's alpha.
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
// in map pixels from the layer's corner, sampled between the layer's texels with a linear filter as
// a pixel's centre is: map pixel m spans the layer's pixels m * scale to (m + 1) * scale. Between
// the layer's texels the filter is this shader's own, in float, as a float texture's would be: an
// 8-bit layer comes as it is, and a driver may weigh 8-bit texels in a few bits (llvmpipe: up to
// 141 levels off at an edge at Quality Medium). Clamped to the edge, the four texels around the
// point weighed by its distances to their centres. The weights come from the point in the layer's
// pixels, not in the texture's, so that every part of a frame weighs a point alike.
float alphaBetween(vec2 point) {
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

// Built a second time with AT_TEXELS defined for a map at the layer's own size, where every
// sample at a pixel's centre falls on a texel's centre: fetched, it skips the filter's work.
#ifdef AT_TEXELS
float alphaAt(vec2 at) {
  ivec2 p = clamp(ivec2(at - inputOffset), ivec2(0), textureSize(t0, 0) - 1);
  return texelFetch(t0, p, 0).r;
}
#else
float alphaAt(vec2 point) { return alphaBetween(point); }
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

// A soft edge: the alpha falls from its plateau over two pixels or more (a feathered mask,
// blurred artwork). No pixel's own coverage says where such an edge runs; the contour at half the
// plateau does, interpolated linearly between the pixels' centres, and every pixel beside it finds
// the same contour, so that neighbours agree (an estimate of their own each would not, and the
// field turns fractions of a pixel between them into streaks). Between two neighbouring centres
// across it, a straight antialiased edge one pixel wide rises somewhere by more than half its
// plateau (0.51 of it at the least, where it runs through a centre, and there both ways place it
// alike); a linear ramp of w pixels rises by 1 / w of it, a Gaussian one of sigma s by at most
// 0.4 / s.
const float kSoftSlope = 0.53;
// Samples along the gradient that look for the plateau of a soft edge: at 2, 4, 8, ... 64 pixels,
// so a ramp up to 128 pixels wide finds its plateau from its middle.
const int kPlateauProbes = 6;
// A probe that rises no more than this has reached the plateau (8-bit rounding, a soft slope).
const float kStillRising = 1.0 / 255.0;

// The highest alpha from `start` along `direction` from `pixel`, looked for in doubling steps
// (`first` is the alpha two pixels along) until it reaches full opacity, falls past a peak, or
// rises no more (or by a last bit) at two steps running: the tail of a wide ramp in 8-bit levels
// holds flat stretches a few pixels long. A negative value when it still rises below full
// opacity at the last: no plateau in reach, and no contour at half of one (a pixel of a wider
// ramp would place it at half of what it found, and its neighbours farther out at half of less).
float plateauAlong(vec2 pixel, vec2 direction, float start, float first) {
  float best = start;
  float a = first;
  float distance = 2.0;
  int unrisen = 0;
  for (int k = 0; k < kPlateauProbes; ++k) {
    if (a >= 1.0 - kHard) return a;
    if (a < best - kStillRising) return best;
    unrisen = a <= best + kStillRising ? unrisen + 1 : 0;
    best = max(best, a);
    if (unrisen == 2) return best;
    distance *= 2.0;
    if (k + 1 < kPlateauProbes) a = alphaBetween(pixel + distance * direction);
  }
  return unrisen > 0 ? best : -1.0;
}

// The steepest rise of the alphas `n` between two neighbouring centres along the axis nearer to
// the unit normal, per pixel across the edge.
float steepestRise(float n[9], vec2 normal) {
  float alongX =
      max(max(max(abs(n[1] - n[0]), abs(n[2] - n[1])), max(abs(n[4] - n[3]), abs(n[5] - n[4]))),
          max(abs(n[7] - n[6]), abs(n[8] - n[7])));
  float alongY =
      max(max(max(abs(n[3] - n[0]), abs(n[6] - n[3])), max(abs(n[4] - n[1]), abs(n[7] - n[4]))),
          max(abs(n[5] - n[2]), abs(n[8] - n[5])));
  return abs(normal.x) >= abs(normal.y) ? alongX / abs(normal.x) : alongY / abs(normal.y);
}

// The point of the segment `from` to `to` (in a cell's own coordinates) nearest to its corner,
// kept in `best` (at `origin` + x `ex` + y `ey`) if nearer than `bestDist`.
void keepNearestOnSegment(vec2 from, vec2 to, vec2 origin, vec2 ex, vec2 ey, inout vec2 best,
                          inout float bestDist) {
  vec2 along = to - from;
  float t = clamp(-dot(from, along) / max(dot(along, along), 1e-12), 0.0, 1.0);
  vec2 local = from + t * along;
  float dist = dot(local, local);
  if (dist < bestDist) {
    bestDist = dist;
    best = origin + local.x * ex + local.y * ey;
  }
}

// The point nearest to the cell's corner `origin` on the contour at 0.5 through one cell between
// four pixel centres (marching squares, linear along the cell's sides): `a` at the origin, `b` one
// pixel along `ex`, `c` one along `ey`, `d` across. A saddle is split as the cell's mean says.
// No array is indexed by a value known only as the shader runs: a driver keeps such an array in
// memory, and every pixel of the seed, soft or not, would pay for it.
void nearestInCell(vec2 origin, vec2 ex, vec2 ey, float a, float b, float c, float d,
                   inout vec2 best, inout float bestDist) {
  bool ia = a >= 0.5, ib = b >= 0.5, ic = c >= 0.5, id = d >= 0.5;
  // Crossings on the sides a-b, c-d, a-c, b-d, in the cell's own coordinates.
  vec2 p0 = vec2((0.5 - a) / (b - a), 0.0);
  vec2 p1 = vec2((0.5 - c) / (d - c), 1.0);
  vec2 p2 = vec2(0.0, (0.5 - a) / (c - a));
  vec2 p3 = vec2(1.0, (0.5 - b) / (d - b));
  bool x0 = ia != ib, x1 = ic != id, x2 = ia != ic, x3 = ib != id;
  if (x0 && x1 && x2 && x3) {
    // A saddle: the side of the mean joins the two corners on it.
    bool cutsBandC = (a + b + c + d >= 2.0) == ia;
    keepNearestOnSegment(p0, cutsBandC ? p3 : p2, origin, ex, ey, best, bestDist);
    keepNearestOnSegment(p1, cutsBandC ? p2 : p3, origin, ex, ey, best, bestDist);
    return;
  }
  // Otherwise the contour crosses two sides or none: the first crossing and the last.
  int crossings = int(x0) + int(x1) + int(x2) + int(x3);
  if (crossings != 2) return;
  vec2 from = x0 ? p0 : (x1 ? p1 : p2);
  vec2 to = x3 ? p3 : (x2 ? p2 : p1);
  keepNearestOnSegment(from, to, origin, ex, ey, best, bestDist);
}

// The seed of a pixel on a soft edge, `n` its 3 x 3 alphas over their plateau: the nearest point
// of the contour through the four cells around its centre, if the contour passes there.
vec4 softSeedOf(float n[9], vec2 pixel, float alpha) {
  for (int k = 0; k < 9; ++k) {
    if (abs(n[k] - 0.5) < kTie) n[k] = 0.5;
  }
  float own = n[4];
  vec2 best = kFar;
  float bestDist = 1e30;
  nearestInCell(pixel, vec2(-1.0, 0.0), vec2(0.0, -1.0), own, n[3], n[1], n[0], best, bestDist);
  nearestInCell(pixel, vec2(1.0, 0.0), vec2(0.0, -1.0), own, n[5], n[1], n[2], best, bestDist);
  nearestInCell(pixel, vec2(-1.0, 0.0), vec2(0.0, 1.0), own, n[3], n[7], n[6], best, bestDist);
  nearestInCell(pixel, vec2(1.0, 0.0), vec2(0.0, 1.0), own, n[5], n[7], n[8], best, bestDist);
  return vec4(best, own, alpha);
}

// The alpha's gradient over the 3 x 3 neighbourhood (an isotropic Sobel kernel), towards the
// inside.
vec2 gradientOf(float n[9]) {
  const float r2 = 1.41421356;
  return vec2(n[2] + r2 * n[5] + n[8] - n[0] - r2 * n[3] - n[6],
              n[6] + r2 * n[7] + n[8] - n[0] - r2 * n[1] - n[2]);
}

// Whether the pixel lies on a soft edge, falling towards `low` along the unit `normal` (from
// its 3 x 3 alphas), whose steepest rise between neighbouring centres is `rise`; `own` is its
// alpha. `plateau` (the one of its 3 x 3 neighbourhood) becomes the one found along the normal.
bool onSoftEdge(vec2 pixel, vec2 normal, float rise, float own, float low, inout float plateau) {
  // Beside full opacity there is no higher plateau to look for.
  if (plateau < 1.0 - kHard) {
    float twoAlong = alphaBetween(pixel + 2.0 * normal);
    plateau = plateauAlong(pixel, normal, plateau, twoAlong);
    if (plateau < 0.0) return false;
    // Across two pixels towards the plateau as well: the edge beyond the 3 x 3 neighbourhood.
    rise = max(rise, 0.5 * (twoAlong - own));
  }
  // Measured against the step the alpha falls by here: an antialiased step between two opacities
  // is as sharp as one to transparency. Where the 3 x 3 neighbourhood holds only part of the
  // fall, two pixels out tells more of it.
  if (rise < kSoftSlope * (plateau - low)) return true;
  if (rise >= kSoftSlope * plateau) return false;
  low = min(low, alphaBetween(pixel - 2.0 * normal));
  return rise < kSoftSlope * (plateau - low);
}

// The most a soft edge wider than four pixels rises by in a pixel.
const float kGentleRise = 0.3;

// Whether `higher`, `pixels` farther along than `lower`, lies no lower on a gentle slope.
bool risesGently(float lower, float higher, float pixels) {
  return higher >= lower && higher - lower <= kGentleRise * pixels;
}

// The seed of the pixel centred at `pixel` from its 3 x 3 neighbourhood `n` of the layer's
// alphas, row by row, the pixel at 4; `soft` when its point lies on a soft edge.
vec4 seedOf(float n[9], vec2 pixel, out bool soft) {
  soft = false;
  float largest = 0.0;
  float lowest = 1.0;
  for (int k = 0; k < 9; ++k) {
    largest = max(largest, n[k]);
    lowest = min(lowest, n[k]);
  }
  float alpha = n[4];
  if (largest < kTransparent) return vec4(kFar, 0.0, alpha);
  bool nearTransparent = lowest < kTransparent;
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

  // A soft edge falls by less than kSoftSlope of a plateau of at most 1 between two neighbouring
  // centres: no other pixel can lie on one. No plateau is above 1 either: with every alpha around
  // at 0.5 or more, no contour at half of it runs here.
  vec2 gradient = gradientOf(n);
  bool sloped = length(gradient) >= 1e-4;
  vec2 inwards = sloped ? normalize(gradient) : vec2(1.0, 0.0);
  float rise = sloped ? steepestRise(n, inwards) : 1.0;
  bool mayBeSoft = hardLayer < 0.5 && alpha >= kTransparent && lowest < 0.5 && rise < kSoftSlope;
  // llvmpipe runs every line of a shader for every pixel of a block, whichever way its ifs go, but
  // skips a loop none of the block's pixels enters: the soft edge's work lies in one run at most
  // once, which a block of pixels beside only sharp edges skips.
  for (int once = mayBeSoft ? 0 : 1; once < 1; ++once) {
    float softPlateau = nearTransparent ? plateau : largest;
    if (onSoftEdge(pixel, inwards, rise, alpha, nearTransparent ? 0.0 : lowest, softPlateau)) {
      for (int k = 0; k < 9; ++k) n[k] = n[k] < kTransparent ? 0.0 : min(n[k] / softPlateau, 1.0);
      soft = true;
      return softSeedOf(n, pixel, alpha);
    }
  }
  // Beside no transparent pixel, only a soft edge can be near: a sharp step between two opacities
  // inside the shape is no edge.
  if (!nearTransparent) return vec4(kFar, 1.0, alpha);
  // A transparent pixel beyond a soft edge wider than four pixels is far from its contour, and
  // none of its borders is on it: there the alpha rises gently from it to one, two, four and six
  // pixels in, and still from four to six, where an antialiased edge rises steeply and has
  // reached its plateau within two.
  // Looked at only beside a pixel too light to be inside any edge, and only where the alpha still
  // rises from four pixels in to eight (beyond an antialiased edge, or a shape narrower than four
  // pixels, it does not), in loops that most blocks of pixels beside sharp edges skip.
  bool beyondSoftEdge = false;
  bool besideLight = false;
  for (int k = 1; k < 9; k += 2) besideLight = besideLight || (n[k] >= kTransparent && n[k] < 0.5);
  bool mayBeBeyond = hardLayer < 0.5 && alpha < kTransparent && sloped && besideLight;
  for (int once = mayBeBeyond ? 0 : 1; once < 1; ++once) {
    float roughFour = alphaAt(pixel + 4.0 * inwards);
    bool stillRising = roughFour > largest + kStillRising &&
                       alphaAt(pixel + 8.0 * inwards) > roughFour + kStillRising;
    for (int again = stillRising ? 0 : 1; again < 1; ++again) {
      float one = alphaBetween(pixel + inwards);
      float two = alphaBetween(pixel + 2.0 * inwards);
      float four = alphaBetween(pixel + 4.0 * inwards);
      float six = alphaBetween(pixel + 6.0 * inwards);
      beyondSoftEdge = risesGently(0.0, one, 1.0) && risesGently(one, two, 1.0) &&
                       risesGently(two, four, 2.0) && risesGently(four, six, 2.0) &&
                       six > four + kStillRising;
    }
  }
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
    if (beyondSoftEdge) return vec4(kFar, own, alpha);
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

// A point of a soft edge carries the lowest bit of its x set, every other point has it clear: the
// flood's last level measures between soft points, which lie on one contour. A pixel's centre, a
// border's middle and the far coordinate have it clear already; any other point moves by a
// ten-millionth of its x at most.
vec2 markedSoft(vec2 point, bool soft) {
  uint x = floatBitsToUint(point.x);
  return vec2(uintBitsToFloat(soft && point != kFar ? x | 1u : x & ~1u), point.y);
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
  bool softA;
  bool softB;
  vec4 a = seedOf(first, pixel, softA);
  vec4 b = seedOf(second, pixel + vec2(1.0, 0.0), softB);
  colourOut = vec4(markedSoft(a.xy, softA), markedSoft(b.xy, softB));
  sideAlphaOut = vec2(sideOf(a), sideOf(b));
#endif
}
#endif
