#version 330
// Marks the pixels where a surface can show: where its coverage, read as the surface reads it,
// is above 0. Elsewhere the surface would write transparency over the transparent target, so it
// draws only the marked pixels; a software renderer then skips every block none of them lies in.
uniform sampler2D coverageMap;
uniform vec4 coverageChannel;
uniform vec2 viewSize;
out vec4 colourOut;

void main() {
#ifdef AT_TEXELS
  float coverage = dot(texelFetch(coverageMap, ivec2(gl_FragCoord.xy), 0), coverageChannel);
#else
  float coverage = dot(texture(coverageMap, gl_FragCoord.xy / viewSize), coverageChannel);
#endif
  if (!(coverage > 0.0)) discard;
  colourOut = vec4(0.0);
}
