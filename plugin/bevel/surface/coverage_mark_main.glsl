#version 330
// Marks the pixels where a surface can show: where its coverage, read as the surface reads it,
// is above 0. Elsewhere the surface would write transparency over the transparent target, so it
// draws only the marked pixels; a software renderer then skips every block none of them lies in.
// The maps' reading (map_read.glsl) is placed after the first line.
uniform sampler2D coverageMap;
uniform vec4 coverageChannel;
// 1: the layer (its alpha in r, at the frame's size) is the coverage of a bevel that keeps it
// and is blended over this surface: where the bevel reads it as opaque, it hides the surface.
uniform float opaqueHides;
uniform sampler2D layer;
out vec4 colourOut;

void main() {
  if (!(dot(coverageHere(coverageMap), coverageChannel) > 0.0)) discard;
  if (opaqueHides > 0.5 && texelFetch(layer, ivec2(gl_FragCoord.xy), 0).r >= 1.0) discard;
  colourOut = vec4(0.0);
}
