// Where the surface is cut inside the shape: the height at which the shaped height (the rise
// from the bevel's start, bent by the gamma exponent) passes the edge clip. The surface pass
// ramps its alpha across that line from each pixel's signed distance to it.
#pragma once

namespace Kestrix::Bevel {

// 0 when nothing is cut inside the shape (no start clip and no edge clip: the layer's own edge
// is the only one); above 1 when every height is cut (an edge clip of 1 or more, which the
// shaped height never passes). `startClip` is Bevel Start over Bevel End; at 1 or more the rise
// is a step where the heights reach 1.
double cutHeight(double startClip, double exponent, double edgeClip);

}  // namespace Kestrix::Bevel
