#version 330
// Extrusion side: a weighted average of the height along the ray leaving the pixel away from
// the centre, out to len = r * strength pixels (strength: Extrude / 200), near samples weighing
// most. Its coverage,
// in a, is the most of the layer's alpha the ray meets: the extruded silhouette, antialiased as
// the layer's own edge is. The side does not continue below 0 (g).
uniform sampler2D t0;
uniform float strength;
// The centre, and this frame's first map pixel, in map pixels from the layer's corner: a ray is
// the whole frame's, whichever part of it a frame draws.
uniform vec2 center;
uniform vec2 mapOrigin;
// Cells of `cellSize` x `cellSize` map pixels: not 0 where a sample within half a cell of the
// cell can read anything but 0 from t0. Where it cannot, a sample adds its weight and nothing
// else, so only the stretch of the ray near marked cells is fetched.
uniform sampler2D cells;
uniform float cellSize;
// Points looked at along a ray at most; a longer ray is fetched along its whole length.
uniform int maxCells;
out vec4 colourOut;

// Samples every 0.0316 px up to a ray of about 8 px, then 256 along any longer one: the cost no
// longer grows with Extrude or with a centre far off the layer, and the loop ends whatever len is.
const int kMaxSamples = 256;

// The pixel's centre in map pixels from the layer's corner.
vec2 here() { return gl_FragCoord.xy + mapOrigin; }

// The sample at distance i along the ray, of length len, from the pixel.
vec2 along(vec2 dir, float strength, float i, float len) {
  return here() + i / len * dir * strength;
}

// The heights and coverage at `at` (map pixels from the layer's corner) through a linear filter
// of this frame's texels, the edge's own beyond its edge; weighed by `at` itself, so that every
// part of a frame weighs a sample alike.
vec2 heightAt(vec2 at) {
  ivec2 size = textureSize(t0, 0);
  vec2 t = at - 0.5;
  vec2 low = floor(t);
  vec2 w = t - low;
  ivec2 first = ivec2(low - mapOrigin);
  ivec2 p0 = clamp(first, ivec2(0), size - 1);
  ivec2 p1 = clamp(first + 1, ivec2(0), size - 1);
  vec2 a0 = texelFetch(t0, p0, 0).ra;
  vec2 a1 = texelFetch(t0, ivec2(p1.x, p0.y), 0).ra;
  vec2 b0 = texelFetch(t0, ivec2(p0.x, p1.y), 0).ra;
  vec2 b1 = texelFetch(t0, p1, 0).ra;
  vec2 a = a0 + (a1 - a0) * w.x;
  vec2 b = b0 + (b1 - b0) * w.x;
  return a + (b - a) * w.y;
}

// The part of the ray [1, len] whose samples can read anything but 0: (first, last), empty when
// first > last. Points a cell apart along the ray, the last at its end, each with the cell it lies
// in: a sample lies within half a cell of one of them.
vec2 stretchRead(vec2 dir, float strength, float len) {
  int points = int(ceil((len - 1.0) / cellSize)) + 1;
  if (points > maxCells) return vec2(1.0, len);
  vec2 lastCell = vec2(textureSize(cells, 0) - 1);
  vec2 stretch = vec2(len + 1.0, 0.0);
  for (int j = 0; j < points; ++j) {
    float t = min(1.0 + float(j) * cellSize, len);
    vec2 cell = clamp(floor((along(dir, strength, t, len) - mapOrigin) / cellSize), vec2(0.0),
                      lastCell);
    if (texelFetch(cells, ivec2(cell), 0).r > 0.0) {
      stretch = vec2(min(stretch.x, t), t);
    }
  }
  return stretch;
}

vec2 genSide() {
  vec2 own = texelFetch(t0, ivec2(gl_FragCoord.xy), 0).ra;
  vec2 dir = here() - center.xy;
  float len = length(dir) * strength;
  // A ray too long for a float to step along (a centre near the largest float) has no samples
  // to average; the pixel keeps its own height and coverage. A ray shorter than one pixel takes
  // no sample (len = 1 takes one of weight 0): the average shrinks to the height under the pixel
  // itself, which keeps 0 / 0 out of the side.
  if (isinf(len) || isnan(len) || !(len > 1.0)) return own;
  float stepLength = min(max(1.0 / pow(10.0, 1.5), len / float(kMaxSamples)), len);
  vec2 stretch = stretchRead(dir, strength, len);
  // Every sample reads 0: the average is 0, and the coverage the pixel's own.
  if (stretch.x > stretch.y) return vec2(0.0, own.y);
  float samples = 0.0;
  for (int k = 0; k < kMaxSamples; ++k) {
    float i = 1.0 + float(k) * stepLength;
    if (i > len) break;
    float percent = i / len;
    samples += 1.0 - percent;
  }
  // The samples before and after the stretch would add 0 to both sums.
  float from = stretch.x - cellSize;
  float to = stretch.y + cellSize;
  float color = 0.0;
  float coverage = own.y;
  for (int k = int(max(floor((from - 1.0) / stepLength), 0.0)); k < kMaxSamples; ++k) {
    float i = 1.0 + float(k) * stepLength;
    if (i > len || i > to) break;
    float percent = i / len;
    vec2 coords = here() + percent * dir * strength;
    float weight = 1.0 - percent;
    vec2 height = heightAt(coords);
    color += height.x * weight;
    coverage = max(coverage, height.y);
  }
  return vec2(color / samples, coverage);
}

void main() {
  vec2 side = genSide();
  colourOut = vec4(side.x, 0.0, side.x, side.y);
}
