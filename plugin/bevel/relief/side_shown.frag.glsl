#version 330
// Marks the map pixels whose side the side's surface reads where the side can show. The bevel
// over the side keeps the layer's alpha, so it hides the side wherever the layer is opaque.
uniform sampler2D t0;
// Map pixels a cell of t0 spans (a map smaller than the frame).
uniform float cellSize;
out vec4 colourOut;

#ifdef AT_TEXELS
// A map at the frame's own size: t0 is the layer, its alpha in r, fetched as that bevel's
// surface fetches its coverage; the side's surface fetches the side three by three around each
// pixel it shades.
bool read() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(t0, 0) - 1;
  bool shown = false;
  for (int k = 0; k < 9; ++k) {
    float alpha = texelFetch(t0, clamp(p + ivec2(k % 3 - 1, k / 3 - 1), ivec2(0), last), 0).r;
    shown = shown || !(alpha >= 1.0);
  }
  return shown;
}
#else
// A smaller map, which the surface filters from a dozen frame pixels each way: t0 holds a byte
// a cell, not 0 where any of those pixels may be below full opacity.
bool read() { return texelFetch(t0, ivec2(gl_FragCoord.xy / cellSize), 0).r > 0.0; }
#endif

void main() {
  if (!read()) discard;
  colourOut = vec4(0.0);
}
