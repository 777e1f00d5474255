#version 330
// Marks the map pixels whose side the side's surface can read where the side shows: near a
// pixel where the bevel over it reads the layer below full opacity. The bevel keeps the layer's
// alpha, so it hides the side wherever it reads the layer as opaque. The layer is at the frame's
// size, its alpha in r.
uniform sampler2D t0;
uniform vec2 mapSize;
out vec4 colourOut;

// Whether the bevel can let the side show at frame pixel p: the layer read as the bevel's
// surface reads its coverage there (the surface of a map at the frame's size fetches it, the
// other filters it at the pixel's centre, which the rounding of its coordinates can move).
bool shownAt(ivec2 p) {
#ifdef AT_TEXELS
  return !(texelFetch(t0, p, 0).r >= 1.0);
#else
  return !(texture(t0, (vec2(p) + 0.5) / vec2(textureSize(t0, 0))).r >= 1.0);
#endif
}

#ifdef AT_TEXELS
// A map at the frame's size: the surface fetches the side three by three around each pixel.
bool read() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(t0, 0) - 1;
  bool shown = false;
  for (int k = 0; k < 9; ++k) shown = shown || shownAt(clamp(p + ivec2(k % 3 - 1, k / 3 - 1), ivec2(0), last));
  return shown;
}
#else
// A smaller map: frame pixel p reads it at (p + 0.5 + d) * k, d from -1 to 1, k map pixels a
// frame pixel, through the linear filter, which takes the pixels floor(m - 0.5) and the next.
// This pixel, q, is read from m = q - 0.5 to q + 1.5: by the frame pixels below, a pixel to
// spare each way. At most 4 frame pixels a map pixel: spans of 13 at most.
const int kMaxSpan = 16;

bool read() {
  vec2 frame = vec2(textureSize(t0, 0));
  vec2 k = mapSize / frame;
  vec2 q = floor(gl_FragCoord.xy);
  ivec2 low = ivec2(max(floor((q - 0.5) / k - 2.5), vec2(0.0)));
  ivec2 high = ivec2(min(ceil((q + 1.5) / k + 1.5), frame - 1.0));
  bool shown = false;
  for (int y = 0; y < kMaxSpan; ++y) {
    if (low.y + y > high.y) break;
    for (int x = 0; x < kMaxSpan; ++x) {
      if (low.x + x > high.x) break;
      shown = shown || shownAt(low + ivec2(x, y));
    }
  }
  return shown;
}
#endif

void main() {
  if (!read()) discard;
  colourOut = vec4(0.0);
}
