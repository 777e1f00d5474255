#version 330
// One jump-flood level: of the edge points its eight neighbours at the level's step width and
// itself have found, a pixel keeps the nearest; (999999, 999999) while none is known. Points may
// lie anywhere, on a border or past it, so no value marks a missing one: the far coordinate is
// simply never the nearest.
// Built a second time with WRITE_HEIGHT defined for the last level, which writes the height map
// instead of the field: no pass of its own reads the field again.
uniform sampler2D t0;
uniform vec2 viewSize;
uniform float level;
uniform float maxLevel;
in vec2 uv;
out vec4 colourOut;

#ifdef WRITE_HEIGHT
// Height: distance to the layer's edge over the distance limit, at most 1, scaled by the layer's
// alpha; 0 outside the edge, where an antialiased pixel's alpha still shows but no bevel rises.
// Capped here, before the blur and the side pass average it: a pixel the flood never reached
// keeps the far coordinate, and its distance of about a million would spread into every pixel a
// blur or a side ray takes in. g holds what continues the height below 0 outside the edge (minus
// the distance to it, 0 inside), so that g + b measures the slope across the edge; a the layer's
// alpha, for the side's coverage.
uniform float distLimit;

vec4 heightOf(vec2 nearest, vec2 center, float side, float alpha) {
  bool inside = side >= 0.5;
  float dist = min(length(nearest - center) / distLimit, 1.0);
  float height = inside ? dist * alpha : 0.0;
  return vec4(height, inside ? 0.0 : -dist, height, alpha);
}
#endif

// p is a 1-based pixel index: p = x + 1 reads pixel x, and beyond the edge the edge pixel.
// The texel itself, as the linear filter gives it at the centre, without the filter's work.
vec4 load0(ivec2 p) {
  return texelFetch(t0, clamp(p - 1, ivec2(0), ivec2(viewSize) - 1), 0);
}

void main() {
  int stepwidth = int(exp2(maxLevel - level) + 0.5);
  ivec2 tc = ivec2(gl_FragCoord.xy + 0.5);
  // Candidates are measured from this pixel's centre; the 1-based index tc lies half a pixel
  // off it and would pick points up to 1.4 px too far.
  vec2 center = vec2(tc) - 0.5;
  float best_dist = 999999.0;
  vec2 best_coord = vec2(999999.0, 999999.0);
  vec4 own = load0(tc);
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) {
      vec2 ntc = (x == 0 && y == 0 ? own : load0(tc + ivec2(x, y) * stepwidth)).xy;
      float d = dot(ntc - center, ntc - center);
      if (d < best_dist) {
        best_dist = d;
        best_coord = ntc;
      }
    }
  }
#ifdef WRITE_HEIGHT
  colourOut = heightOf(best_coord, center, own.z, own.a);
#else
  // The pixel's own side of the edge and alpha travel along.
  colourOut = vec4(best_coord, own.z, own.a);
#endif
}
