#version 330
// Height: distance to the nearest seed over the distance limit, at most 1, scaled by the layer's
// alpha. Capped here, before the blur and the side pass average it: a pixel the flood never
// reached keeps the far coordinate, and its distance of about a million would spread into every
// pixel a blur or a side ray takes in.
uniform sampler2D t0;
uniform vec2 mapSize;
uniform float distLimit;
out vec4 colourOut;

float bumpFunc(vec2 p) {
  ivec2 tc = ivec2(p + 0.5);
  vec4 data = texture(t0, (vec2(tc) - 0.5) / mapSize);
  float dist = min(length(data.xy - p) / distLimit, 1.0);
  return dist * data.a;
}

void main() {
  float dist = bumpFunc(gl_FragCoord.xy);
  colourOut = vec4(dist, dist, dist, 1.0);
}
