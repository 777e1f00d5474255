#version 330
// Extrusion side: a weighted average of the height along the ray leaving the pixel away from
// the centre, out to len = r * |extrude| / 200 pixels, near samples weighing most. Its coverage,
// in a, is the most of the layer's alpha the ray meets: the extruded silhouette, antialiased as
// the layer's own edge is. The side does not continue below 0 (g).
uniform sampler2D t0;
uniform vec2 mapSize;
uniform float extrude;
uniform vec2 center;
out vec4 colourOut;

// Samples every 0.0316 px up to a ray of about 8 px, then 256 along any longer one: the cost no
// longer grows with Extrude or with a centre far off the layer, and the loop ends whatever len is.
const int kMaxSamples = 256;

vec2 genSide() {
  vec2 own = texture(t0, gl_FragCoord.xy / mapSize).ra;
  float strength = abs(extrude) / 200.0;
  vec2 dir = gl_FragCoord.xy - center.xy;
  float len = length(dir) * strength;
  // A ray too long for a float to step along (a centre near the largest float) has no samples
  // to average; the pixel keeps its own height and coverage.
  if (isinf(len) || isnan(len)) return own;
  float stepLength = min(max(1.0 / pow(10.0, 1.5), len / float(kMaxSamples)), len);
  float color = 0.0;
  float samples = 0.0;
  float coverage = own.y;
  for (int k = 0; k < kMaxSamples; ++k) {
    float i = 1.0 + float(k) * stepLength;
    if (i > len) break;
    float percent = i / len;
    vec2 coords = gl_FragCoord.xy + percent * dir * strength;
    float weight = 1.0 - percent;
    vec2 height = texture(t0, coords / mapSize).ra;
    color += height.x * weight;
    samples += weight;
    coverage = max(coverage, height.y);
  }
  // A ray shorter than one pixel takes no sample (len = 1 takes one of weight 0): the average
  // shrinks to the height under the pixel itself, which keeps 0 / 0 out of the side.
  if (!(samples > 0.0)) return own;
  return vec2(color / samples, coverage);
}

void main() {
  vec2 side = genSide();
  colourOut = vec4(side.x, 0.0, side.x, side.y);
}
