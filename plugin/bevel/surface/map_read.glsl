// Where the frame lies, and how it reads the maps at a reduced size: part of the surface's and
// the coverage mark's text. Positions are the layer's pixels as delivered, counted from its
// corner: the same numbers in every part of a frame, whatever area the whole render (the canvas)
// covers. Map pixel m spans the layer's pixels m * mapScale to (m + 1) * mapScale.
uniform vec2 frameInLayer;  // this frame's first pixel
// The canvas's first pixel, and the one past its last.
uniform vec2 canvasStart;
uniform vec2 canvasEnd;
uniform float mapScale;
// The whole map's first pixel and the one past its last; this frame's maps' first pixel.
uniform vec2 mapStart;
uniform vec2 mapEnd;
uniform vec2 mapOrigin;
// 1 when the coverage map is at the frame's own size (the layer), fetched at the pixel.
uniform float coverageAtFrame;

// The centre of this fragment's pixel.
vec2 pixelCentre() { return gl_FragCoord.xy + frameInLayer; }

// A position reflected back into the canvas at its edges: the maps repeat mirrored beyond them.
float reflectInto(float p, float low, float high) {
  return p < low ? 2.0 * low - p : (p > high ? 2.0 * high - p : p);
}

// The map position (in map pixels) of the position `p`, reflected into the canvas.
vec2 mapPosition(vec2 p) {
  return vec2(reflectInto(p.x, canvasStart.x, canvasEnd.x),
              reflectInto(p.y, canvasStart.y, canvasEnd.y)) /
         mapScale;
}

// `map`, one of this frame's maps at a reduced size, at `at` (map pixels): a linear filter
// between its texels' centres, held within the whole map's.
vec4 mapSample(sampler2D map, vec2 at) {
  ivec2 size = textureSize(map, 0);
  vec2 t = clamp(at - 0.5, mapStart, mapEnd - 1.0);
  vec2 low = floor(t);
  vec2 w = t - low;
  ivec2 first = ivec2(low - mapOrigin);
  ivec2 p0 = clamp(first, ivec2(0), size - 1);
  ivec2 p1 = clamp(first + 1, ivec2(0), size - 1);
  vec4 a0 = texelFetch(map, p0, 0);
  vec4 b0 = texelFetch(map, ivec2(p0.x, p1.y), 0);
  vec4 a = a0 + (texelFetch(map, ivec2(p1.x, p0.y), 0) - a0) * w.x;
  vec4 b = b0 + (texelFetch(map, p1, 0) - b0) * w.x;
  return a + (b - a) * w.y;
}

// A surface's coverage map at this pixel: fetched at the frame's size, filtered at the maps'.
vec4 coverageHere(sampler2D map) {
  if (coverageAtFrame > 0.5) return texelFetch(map, ivec2(gl_FragCoord.xy), 0);
  return mapSample(map, mapPosition(pixelCentre()));
}
