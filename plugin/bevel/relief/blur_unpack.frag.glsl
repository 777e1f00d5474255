#version 330
// The blur's last pass: the horizontal pass's packed result (texel (x, j) holding red and green of
// pixels (x, 2j) in xy and (x, 2j + 1) in zw) written out a pixel a fragment, blue repeating red
// and alpha 1.
// Built again with SHAPE_MASK for the height map: the blurred heights kept inside the layer's
// shape as the unblurred map in `shape` gives it, 1 where its height is above 0 and 0 on the
// transparent pixels, where the blur spread the heights past the edge and would have raised a
// bevel outside the layer. The heights below 0 in g are kept outside only, where the bevel's
// heights are not. Alpha is the layer's, unblurred, for the side's coverage.
uniform sampler2D source;
uniform sampler2D shape;
out vec4 colourOut;

void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  vec4 pair = texelFetch(source, ivec2(p.x, p.y / 2), 0);
  vec2 blurred = p.y % 2 == 0 ? pair.xy : pair.zw;
#ifdef SHAPE_MASK
  vec4 unblurred = texelFetch(shape, p, 0);
  float inside = unblurred.r > 0.0 ? 1.0 : 0.0;
  colourOut = vec4(blurred.x * inside, blurred.y * (1.0 - inside), blurred.x * inside, unblurred.a);
#else
  colourOut = vec4(blurred, blurred.x, 1.0);
#endif
}
