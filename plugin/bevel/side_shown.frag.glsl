#version 330
// Marks the map pixels, at the frame's own size, whose side the side's surface reads where the
// side can show: three by three around each pixel where the layer is below full opacity. The
// bevel over the side keeps the layer's alpha, so it hides the side wherever the layer is opaque.
// The layer's alpha is r, fetched as that bevel's surface fetches its coverage.
uniform sampler2D t0;
out vec4 colourOut;

void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(t0, 0) - 1;
  bool shown = false;
  for (int k = 0; k < 9; ++k) {
    float alpha = texelFetch(t0, clamp(p + ivec2(k % 3 - 1, k / 3 - 1), ivec2(0), last), 0).r;
    shown = shown || !(alpha >= 1.0);
  }
  if (!shown) discard;
  colourOut = vec4(0.0);
}
