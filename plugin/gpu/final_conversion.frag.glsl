#version 330
// The target is at the output's size: each pixel fetches its own texel, whichever rectangles
// are drawn.
uniform sampler2D videoTexture;
uniform float multiplier16bit;
// Half a level of the output (0.5 / 255 at 8 bits, 0.5 / 32768 at 16); 0 in float.
uniform float transparentBelow;
out vec4 colourOut;

// Premultiplied RGBA in, the host's order out: alpha first, colour divided by alpha. An alpha
// that the output rounds to 0 is transparent, colour included: the target keeps alphas far
// below a level, and colour divided by one of them would be noise under an alpha of 0.
void main() {
  vec4 c = texelFetch(videoTexture, ivec2(gl_FragCoord.xy), 0);
  if (c.a <= 0.0 || c.a < transparentBelow) {
    c = vec4(0.0);
  } else {
    c = vec4(c.a, c.r / c.a, c.g / c.a, c.b / c.a);
  }
  colourOut = c / multiplier16bit;
}
