#version 330
// Marks the pixels where a surface can show: where its coverage, read as the surface reads it,
// is above 0. Elsewhere the surface would write transparency over the transparent target, so it
// draws only the marked pixels; a software renderer then skips every block none of them lies in.
uniform sampler2D coverageMap;
uniform vec4 coverageChannel;
uniform vec2 viewSize;
// 1: the layer (its alpha in r, at the frame's size) is the coverage of a bevel that keeps it
// and is blended over this surface: where the bevel reads it as opaque, it hides the surface.
uniform float opaqueHides;
uniform sampler2D layer;
out vec4 colourOut;

// Channel `channel` of `map` at this pixel, read as the surface reads its coverage.
float coverageIn(sampler2D map, vec4 channel) {
#ifdef AT_TEXELS
  return dot(texelFetch(map, ivec2(gl_FragCoord.xy), 0), channel);
#else
  return dot(texture(map, gl_FragCoord.xy / viewSize), channel);
#endif
}

void main() {
  if (!(coverageIn(coverageMap, coverageChannel) > 0.0)) discard;
  if (opaqueHides > 0.5 && coverageIn(layer, vec4(1.0, 0.0, 0.0, 0.0)) >= 1.0) discard;
  colourOut = vec4(0.0);
}
