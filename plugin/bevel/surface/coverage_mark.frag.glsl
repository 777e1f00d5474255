#version 330
// Marks the pixels where a surface can show: where its coverage, read as the surface reads it,
// is above 0. Elsewhere the surface would write transparency over the transparent target, so it
// draws only the marked pixels; a software renderer then skips every block none of them lies in.
uniform sampler2D coverageMap;
uniform vec4 coverageChannel;
// As the surface reads a map at a reduced size: the whole render's size and this frame's first
// pixel in it, the whole map's size, this frame's first map pixel in it, the map pixels a pixel
// spans; and whether the coverage map is at the frame's own size (the layer).
uniform vec2 viewSize;
uniform vec2 frameInCanvas;
uniform vec2 canvasMapSize;
uniform vec2 mapOrigin;
uniform float mapPerPixel;
uniform float coverageAtFrame;
// 1: the layer (its alpha in r, at the frame's size) is the coverage of a bevel that keeps it
// and is blended over this surface: where the bevel reads it as opaque, it hides the surface.
uniform float opaqueHides;
uniform sampler2D layer;
out vec4 colourOut;

// The coverage map at this pixel, read as the surface reads it: fetched at the frame's size,
// filtered from the map's texels at a reduced one.
vec4 coverageHere() {
#ifndef AT_TEXELS
  if (coverageAtFrame < 0.5) {
    ivec2 size = textureSize(coverageMap, 0);
    vec2 at = (gl_FragCoord.xy + frameInCanvas) / viewSize * viewSize * mapPerPixel;
    vec2 t = max(min(at, canvasMapSize) - 0.5, 0.0) - mapOrigin;
    vec2 low = floor(t);
    vec2 w = t - low;
    ivec2 p0 = clamp(ivec2(low), ivec2(0), size - 1);
    ivec2 p1 = clamp(ivec2(low) + 1, ivec2(0), size - 1);
    vec4 a0 = texelFetch(coverageMap, p0, 0);
    vec4 b0 = texelFetch(coverageMap, ivec2(p0.x, p1.y), 0);
    vec4 a = a0 + (texelFetch(coverageMap, ivec2(p1.x, p0.y), 0) - a0) * w.x;
    vec4 b = b0 + (texelFetch(coverageMap, p1, 0) - b0) * w.x;
    return a + (b - a) * w.y;
  }
#endif
  return texelFetch(coverageMap, ivec2(gl_FragCoord.xy), 0);
}

void main() {
  if (!(dot(coverageHere(), coverageChannel) > 0.0)) discard;
  if (opaqueHides > 0.5 && texelFetch(layer, ivec2(gl_FragCoord.xy), 0).r >= 1.0) discard;
  colourOut = vec4(0.0);
}
