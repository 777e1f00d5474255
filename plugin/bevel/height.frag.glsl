#version 330
// Height: distance to the layer's edge over the distance limit, at most 1, scaled by the layer's
// alpha; 0 outside the edge, where an antialiased pixel's alpha still shows but no bevel rises.
// Capped here, before the blur and the side pass average it: a pixel the flood never reached
// keeps the far coordinate, and its distance of about a million would spread into every pixel a
// blur or a side ray takes in. The layer's alpha goes on in a, for the side's coverage.
uniform sampler2D t0;
uniform float distLimit;
out vec4 colourOut;

void main() {
  vec4 data = texelFetch(t0, ivec2(gl_FragCoord.xy), 0);
  bool inside = data.z >= 0.5;
  float dist = inside ? min(length(data.xy - gl_FragCoord.xy) / distLimit, 1.0) : 0.0;
  float height = dist * data.a;
  colourOut = vec4(height, height, height, data.a);
}
