#version 330
// Height: distance to the layer's edge over the distance limit, at most 1, scaled by the layer's
// alpha; 0 outside the edge, where an antialiased pixel's alpha still shows but no bevel rises.
// Capped here, before the blur and the side pass average it: a pixel the flood never reached
// keeps the far coordinate, and its distance of about a million would spread into every pixel a
// blur or a side ray takes in. g holds what continues the height below 0 outside the edge (minus
// the distance to it, 0 inside), so that g + b measures the slope across the edge; a the layer's
// alpha, for the side's coverage.
uniform sampler2D t0;
uniform float distLimit;
out vec4 colourOut;

void main() {
  vec4 data = texelFetch(t0, ivec2(gl_FragCoord.xy), 0);
  bool inside = data.z >= 0.5;
  float dist = min(length(data.xy - gl_FragCoord.xy) / distLimit, 1.0);
  float height = inside ? dist * data.a : 0.0;
  colourOut = vec4(height, inside ? 0.0 : -dist, height, data.a);
}
