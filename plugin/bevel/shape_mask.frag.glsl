#version 330
// Keeps the blurred heights inside the layer's shape. Drawn over the blurred map with its colour
// as the blend's factor for the map's own: 1 where the unblurred height in t0 is above 0, inside
// the shape, and 0 on the transparent pixels, where the blur spread the heights past the edge and
// would have raised a bevel outside the layer. The heights below 0 in g are kept outside only,
// where the bevel's heights are not. Its alpha replaces the map's: the layer's alpha, unblurred,
// for the side's coverage.
uniform sampler2D t0;
out vec4 colourOut;

void main() {
  vec4 unblurred = texelFetch(t0, ivec2(gl_FragCoord.xy), 0);
  float inside = unblurred.r > 0.0 ? 1.0 : 0.0;
  colourOut = vec4(inside, 1.0 - inside, inside, unblurred.a);
}
