#version 330
// One jump-flood level: of the edge points its eight neighbours at the level's step width and
// itself have found, a pixel keeps the nearest; (999999, 999999) while none is known. Points may
// lie anywhere, on a border or past it, so no value marks a missing one: the far coordinate is
// simply never the nearest.
// The maps are packed: texel (i, y) holds the points of pixels (2i, y) in xy and (2i + 1, y) in
// zw, so that a level draws half the fragments, and the three texels a row of candidates lies in
// serve both pixels. The seed writes the first map so. Built three times:
// - neither, every level but the last: from a packed map into the other;
// - WRITE_HEIGHT, the last level, whose width is always 1: from a packed map into the height
//   map, one pixel a fragment, with the side and alpha the seed left in `sideAlpha`;
// - FAR_PACKED: the far point in both pixels of a packed map's texel.
uniform sampler2D t0;
uniform vec2 viewSize;  // the map's size in pixels
// This frame's first map pixel: points and centres are in map pixels from the layer's corner.
uniform vec2 mapOrigin;
uniform float level;
uniform float maxLevel;
// Map pixels weighed along x and y as the layer's pixels they span, the smaller weight 1: the
// host's downsampling may shrink one axis more than the other.
uniform vec2 aspect;
out vec4 colourOut;

const float kFar = 999999.0;

int stepWidth() { return int(exp2(maxLevel - level) + 0.5); }

// The nearer of `point` and the best so far to `center`; a tie keeps the best so far.
void keepNearer(vec2 point, vec2 center, inout vec2 best, inout float bestDist) {
  vec2 offset = (point - center) * aspect;
  float d = dot(offset, offset);
  if (d < bestDist) {
    bestDist = d;
    best = point;
  }
}

#ifdef FAR_PACKED
// Built a third time for the parts of a packed map a step reads beyond what this frame's steps
// wrote there: the far point for both pixels.
void main() { colourOut = vec4(kFar); }
#elif defined(WRITE_HEIGHT)
// Whether the seed marked `point` as lying on a soft edge's contour (the lowest bit of its x).
bool onSoftContour(vec2 point) { return (floatBitsToUint(point.x) & 1u) != 0u; }

// Pixel p's candidates at the last step's width of 1, in the same order as the other steps take
// them: a row's three lie in the two packed texels holding its left and right ones (the middle
// one in the right texel for an even column, in the left for an odd one), fetched once each.
// Held in named members, not an array: an array indexed as the shader runs would be kept in
// memory for every pixel.
struct Row {
  vec2 left;
  vec2 middle;
  vec2 right;
};

vec2 pointIn(int column, int leftTexel, vec4 left, vec4 right) {
  vec4 texel = column / 2 == leftTexel ? left : right;
  return column % 2 == 0 ? texel.xy : texel.zw;
}

Row rowAt(int y, ivec3 columns) {
  int r = clamp(y, 0, int(viewSize.y) - 1);
  int leftTexel = columns.x / 2;
  vec4 left = texelFetch(t0, ivec2(leftTexel, r), 0);
  vec4 right = texelFetch(t0, ivec2(columns.z / 2, r), 0);
  return Row(pointIn(columns.x, leftTexel, left, right), pointIn(columns.y, leftTexel, left, right),
             pointIn(columns.z, leftTexel, left, right));
}

void keepNearerOfRow(Row row, vec2 center, inout vec2 best, inout float bestDist) {
  keepNearer(row.left, center, best, bestDist);
  keepNearer(row.middle, center, best, bestDist);
  keepNearer(row.right, center, best, bestDist);
}

// The same, leaving out `nearest`.
void keepNearerOfRowBut(Row row, vec2 nearest, vec2 center, inout vec2 best, inout float bestDist) {
  if (row.left != nearest) keepNearer(row.left, center, best, bestDist);
  if (row.middle != nearest) keepNearer(row.middle, center, best, bestDist);
  if (row.right != nearest) keepNearer(row.right, center, best, bestDist);
}

// The longest stretch of contour between two points taken as straight: neighbours' points on one
// contour lie about a pixel apart.
const float kLongestChord = 1.5;

// The distance from `center` to the edge through `best`, the nearest point, and `second`. Two
// points of a soft edge's contour: to the straight line through them (beside `best`: between
// them, or on past `best` by up to one and a half times as far as they lie apart and 0.75 px, as
// the point beyond it on that side is not among the candidates), not only to the nearest point,
// whose direction turns in steps from one point to the next. Where the line points at `center`
// more than it passes it (the two may lie on either side of a narrow part of the shape rather than
// along its contour), and at every other edge: the nearest.
// Measured in map pixels weighed by `aspect`.
float edgeDistance(vec2 center, vec2 best, vec2 second) {
  vec2 toCenter = (center - best) * aspect;
  if (!onSoftContour(best) || !onSoftContour(second)) return length(toCenter);
  float nearest = dot(toCenter, toCenter);
  vec2 chord = (second - best) * aspect;
  float length2 = dot(chord, chord);
  float along = dot(toCenter, chord) / length2;
  float alongSquared = along * along * length2;
  if (!(length2 <= kLongestChord * kLongestChord) || !(along >= -1.5 && alongSquared <= 0.5625) ||
      alongSquared > 0.5 * nearest) {
    return length(toCenter);
  }
  return sqrt(nearest - alongSquared);
}

// The seed's side and alpha of each pixel in one float: the alpha, negated outside the edge (a
// transparent pixel's is -0.0); packed as the maps are, two pixels a texel in r and g.
uniform sampler2D sideAlpha;
// Height: distance to the layer's edge over the distance limit, at most 1, scaled by the layer's
// alpha; 0 outside the edge, where an antialiased pixel's alpha still shows but no bevel rises.
// Capped here, before the blur and the side pass average it: a pixel the flood never reached
// keeps the far coordinate, and its distance of about a million would spread into every pixel a
// blur or a side ray takes in. g holds what continues the height below 0 outside the edge (minus
// the distance to it, 0 inside), so that g + b measures the slope across the edge; a the layer's
// alpha, for the side's coverage.
uniform float distLimit;
// The layer's full-resolution pixels one map pixel spans, along x and y: distances and the limit
// are measured in those.
uniform vec2 layerPerMap;

void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec3 columns = ivec3(max(p.x - 1, 0), p.x, min(p.x + 1, int(viewSize.x) - 1));
  Row below = rowAt(p.y - 1, columns);
  Row level = rowAt(p.y, columns);
  Row above = rowAt(p.y + 1, columns);
  vec2 center = vec2(p) + 0.5 + mapOrigin;
  float bestDist = kFar;
  vec2 best = vec2(kFar);
  keepNearerOfRow(below, center, best, bestDist);
  keepNearerOfRow(level, center, best, bestDist);
  keepNearerOfRow(above, center, best, bestDist);
  float edge = length((best - center) * aspect);
  // llvmpipe runs every line of a shader for every pixel of a block, whichever way its ifs go, but
  // skips a loop none of the block's pixels enters: where the nearest point lies on a soft edge's
  // contour, its neighbour on it is the nearest of the other candidates.
  for (int once = onSoftContour(best) ? 0 : 1; once < 1; ++once) {
    float secondDist = kFar;
    vec2 second = vec2(kFar);
    keepNearerOfRowBut(below, best, center, second, secondDist);
    keepNearerOfRowBut(level, best, center, second, secondDist);
    keepNearerOfRowBut(above, best, center, second, secondDist);
    edge = edgeDistance(center, best, second);
  }
  // In the layer's pixels: aspect is layerPerMap over its smaller component.
  edge *= min(layerPerMap.x, layerPerMap.y);
  vec2 sides = texelFetch(sideAlpha, ivec2(p.x / 2, p.y), 0).rg;
  float side = p.x % 2 == 0 ? sides.x : sides.y;
  bool inside = (floatBitsToUint(side) & 0x80000000u) == 0u;
  float alpha = abs(side);
  float dist = min(edge / distLimit, 1.0);
  float height = inside ? dist * alpha : 0.0;
  colourOut = vec4(height, inside ? 0.0 : -dist, height, alpha);
}
#else
void main() {
  int width = stepWidth();
  int i = int(gl_FragCoord.x);
  int row = int(gl_FragCoord.y);
  // Every candidate of pixels 2i and 2i + 1 lies in texel i or half a step width to either
  // side (a whole texel at width 1), clamped as its pixel is.
  int lastTexel = (int(viewSize.x) - 1) / 2;
  int halfWidth = max(width / 2, 1);
  int left = clamp(i - halfWidth, 0, lastTexel);
  int right = min(i + halfWidth, lastTexel);
  vec2 best[2] = vec2[2](vec2(kFar), vec2(kFar));
  float bestDist[2] = float[2](kFar, kFar);
  for (int y = -1; y <= 1; ++y) {
    int r = clamp(row + y * width, 0, int(viewSize.y) - 1);
    vec4 texels[3] = vec4[3](texelFetch(t0, ivec2(left, r), 0), texelFetch(t0, ivec2(i, r), 0),
                             texelFetch(t0, ivec2(right, r), 0));
    for (int k = 0; k < 2; ++k) {
      vec2 center = vec2(2 * i + k, row) + 0.5 + mapOrigin;
      for (int x = -1; x <= 1; ++x) {
        int q = clamp(2 * i + k + x * width, 0, int(viewSize.x) - 1);
        int t = q / 2;
        vec4 texel = t == i ? texels[1] : (t < i ? texels[0] : texels[2]);
        keepNearer(q % 2 == 0 ? texel.xy : texel.zw, center, best[k], bestDist[k]);
      }
    }
  }
  colourOut = vec4(best[0], best[1]);
}
#endif
