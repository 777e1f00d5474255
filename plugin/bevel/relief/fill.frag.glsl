#version 330
// One value over the parts of a map a frame's passes leave. Drawn, not cleared: a clear of part
// of a texture that the frame has drawn into and read from made llvmpipe fault in its pages
// afresh, frame after frame.
uniform vec4 value;
out vec4 colourOut;

void main() { colourOut = value; }
