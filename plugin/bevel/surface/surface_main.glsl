#version 330
// The bevel's surface: a normal from the shaped height, an albedo from the colour map, two
// Cook-Torrance lights and an ambient term, and the edge cut into alpha. The scene lives in the
// layer's texture coordinates: surface at z = 0, camera at (0.5, 0.5, -1), lights at z = -height.
// The maps' reading (map_read.glsl) is placed after the first line, one mapColor definition after
// this text.
// The pixel's centre in the layer's pixels, from its own position: the same whichever rectangles
// the pass draws (interpolated across other triangles, it would move by a rounding) and
// whichever part of the whole the frame is; and over the layer's size, which the scene and the
// colour maps are laid out by.
vec2 here;
vec2 uvLayer;
out vec4 colourOut;

const float PI = 3.14159265359;

uniform sampler2D heightMap;
uniform sampler2D colorMap;
uniform vec4 solidColor;
uniform float mapSize;
uniform float mapEvolution;
uniform float startClip;
uniform float edgeClip;
uniform float edgeFeather;
uniform float gamma;
uniform float lt1;
uniform float lt2;
uniform vec3 lp1;
uniform vec3 lp2;
uniform vec3 ltarget1;
uniform vec3 ltarget2;
uniform vec4 specColor1;
uniform vec4 specColor2;
uniform float specStrength1;
uniform float specStrength2;
uniform float ambientStrength;
uniform float metallic;
uniform float roughness;
uniform vec2 layerSize;
// The layer's full-resolution pixels one pixel of the frame spans, along x and y: the surface's
// slope is measured per layer pixel, so that a downsampled preview looks as the full render.
uniform vec2 layerPixels;
uniform float bevelHeight;
// 1 for 8- and 16-bit worlds; a float world's far larger ceiling keeps specular highlights.
uniform float colourCeiling;
// The levels of the host's channels: 255 at 8 bits, 32768 at 16, 0 in float (not rounded).
uniform float outputLevels;
// The coverage of the surface's own silhouette: the layer's alpha for the bevel, the extruded
// silhouette's for the side; `coverageChannel` picks its channel.
uniform sampler2D coverageMap;
uniform vec4 coverageChannel;
// 1 when the surface draws straight into the host's output (nothing blended beneath): alpha
// first, colour not premultiplied, over `outputMultiplier`, all 0 below `transparentBelow`.
uniform float hostOrder;
uniform float outputMultiplier;
uniform float transparentBelow;
// The height at which the shaped height passes the edge clip: the line the surface is cut along
// inside the shape. 0 when that line is the layer's own edge.
uniform float cutHeight;
#ifdef OVER_TARGET
// Built with OVER_TARGET defined for a bevel drawn straight into the host's output over the side,
// drawn first into the frame's target (premultiplied, at the frame's size): composited here as
// blending "over" would, then written as the final conversion writes a target's pixel.
uniform sampler2D under;
#endif

vec3 mapColor(vec2 pos);

float toLevels(float v) { return outputLevels > 0.0 ? round(v * outputLevels) / outputLevels : v; }
vec3 toLevels(vec3 v) { return outputLevels > 0.0 ? round(v * outputLevels) / outputLevels : v; }

// Uploaded host pixels hold A, R, G, B in r, g, b, a.
vec4 swapChannel(vec4 color) { return vec4(color.g, color.b, color.a, color.r); }

// Mirrored repeat: 0..1 unchanged, each unit step beyond flips direction.
float mirrored(float p) {
  float f = abs(fract(p));
  return mix(f, 1.0 - f, mod(floor(p), 2.0));
}
vec2 uvMap(vec2 p) { return vec2(mirrored(p.x), mirrored(p.y)); }

// The rise from the bevel's start to its end. With no width between them (Bevel Start equal to
// Bevel End) it is a step to full height where the heights reach 1, at and beyond the bevel's
// end, rather than smoothstep's undefined equal edges.
float rise(float height) {
  if (startClip >= 1.0) return height >= 1.0 ? 1.0 : 0.0;
  return smoothstep(startClip, 1.0, height);
}

// The shaped height: 0 up to the bevel's start, a smooth rise to 1 at its end, bent by gamma.
float shape(float height) { return abs(pow(rise(height), gamma)); }

// A 3 x 3 neighbourhood's rows (smaller y first) and columns (smaller x first), weighted 3, 10,
// 3: the larger-x column minus the smaller-x one, and the smaller-y row minus the larger-y one.
vec2 slope3x3(vec3 above, vec3 middle, vec3 below) {
  vec3 w = vec3(3.0, 10.0, 3.0);
  return vec2(dot(w, vec3(above.z, middle.z, below.z) - vec3(above.x, middle.x, below.x)),
              dot(w, above - below));
}

// The map dx, dy pixels away. Built with AT_TEXELS defined for a map at the frame's own size,
// whose samples all fall on texels' centres: there the texel is fetched, without the filter's
// work, and beyond the edge the edge's own, as the mirrored repeat gives one pixel out.
vec4 mapAt(float dx, float dy) {
#ifdef AT_TEXELS
  ivec2 p = clamp(ivec2(gl_FragCoord.xy) + ivec2(dx, dy), ivec2(0), textureSize(heightMap, 0) - 1);
  return texelFetch(heightMap, p, 0);
#else
  return mapSample(heightMap, mapPosition(here + vec2(dx, dy)));
#endif
}

// The height of a map texel or sample (z), and beside it the same height continued below 0
// outside the layer's edge (z + y: y is minus the distance to the edge there, 0 inside).
vec2 heightOf(vec4 map) { return vec2(map.z, map.z + map.y); }

// The height dx, dy pixels away.
vec2 heightAt(float dx, float dy) { return heightOf(mapAt(dx, dy)); }

#ifdef NINE_TEXELS
// Built with NINE_TEXELS defined for a map at most half the frame's size a side: then the nine
// samples a pixel apart lie within three texels a side, fetched once each and filtered here
// (between their centres, the edge's own beyond the edge, as the texture's filter does), where
// nine filtered reads would fetch four texels each.
// One axis of the samples (a pixel before, at and after the pixel's centre, mirrored as the
// map's repeat is): the lowest texel any of them filters from, which of them start from the
// texel after it, and each one's weight of its upper texel.
struct Axis {
  int first;
  bvec3 later;
  vec3 weight;
};

// Along an axis: the samples' positions `p` (map pixels), the whole map's first pixel and the one
// past its last, and this frame's maps' first pixel.
Axis axisOf(vec3 p, float start, float end, float origin) {
  vec3 texel = clamp(p - 0.5, start, end - 1.0);
  vec3 lower = floor(texel);
  float first = min(lower.x, min(lower.y, lower.z));
  return Axis(int(first - origin), greaterThan(lower, vec3(first)), texel - lower);
}

vec2 lerp(vec2 a, vec2 b, float t) { return a + (b - a) * t; }

// The nine samples' heights (as heightOf gives them), rows from the smaller y, columns from the
// smaller x.
void nineSamples(out vec2 samples[9]) {
  ivec2 size = textureSize(heightMap, 0);
  vec2 before = mapPosition(here - 1.0);
  vec2 at = mapPosition(here);
  vec2 after = mapPosition(here + 1.0);
  Axis x = axisOf(vec3(before.x, at.x, after.x), mapStart.x, mapEnd.x, mapOrigin.x);
  Axis y = axisOf(vec3(before.y, at.y, after.y), mapStart.y, mapEnd.y, mapOrigin.y);
  // Each texel row filtered along x for each column of samples.
  vec2 rows[9];
  for (int r = 0; r < 3; ++r) {
    vec2 texels[3];
    for (int c = 0; c < 3; ++c) {
      ivec2 at = clamp(ivec2(x.first + c, y.first + r), ivec2(0), size - 1);
      texels[c] = texelFetch(heightMap, at, 0).yz;
    }
    for (int i = 0; i < 3; ++i) {
      rows[r * 3 + i] = x.later[i] ? lerp(texels[1], texels[2], x.weight[i])
                                   : lerp(texels[0], texels[1], x.weight[i]);
    }
  }
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      vec2 below = y.later[j] ? lerp(rows[3 + i], rows[6 + i], y.weight[j])
                              : lerp(rows[i], rows[3 + i], y.weight[j]);
      samples[j * 3 + i] = vec2(below.y, below.y + below.x);
    }
  }
}
#endif

// The shaped height, continued below the edge as its mirror image: a slope measured across the
// edge is then the slope at it, where heights stopping at 0 would flatten the outermost pixels.
float shapeAcross(vec2 height) {
  return height.y >= 0.0 ? shape(height.y) : -shape(-height.y);
}

struct Relief {
  vec3 normal;
  float shaped;  // the pixel's shaped height
  float height;  // its height as the map holds it
  float slope;   // how much that height changes over one pixel
};

// The normal comes from the shaped heights of the eight neighbours, the slope from the map's
// own, which keep rising where the shaped ones flatten at the bevel's start.
Relief relief() {
#ifdef NINE_TEXELS
  vec2 s[9];
  nineSamples(s);
  vec2 tl = s[0], t = s[1], tr = s[2], l = s[3], r = s[5], bl = s[6], b = s[7], br = s[8];
  float height = s[4].x;
#else
  vec2 tl = heightAt(-1.0, -1.0), t = heightAt(0.0, -1.0), tr = heightAt(1.0, -1.0);
  vec2 l = heightAt(-1.0, 0.0), r = heightAt(1.0, 0.0);
  vec2 bl = heightAt(-1.0, 1.0), b = heightAt(0.0, 1.0), br = heightAt(1.0, 1.0);
  float height = mapAt(0.0, 0.0).z;
#endif
  vec2 d = slope3x3(vec3(shapeAcross(tl), shapeAcross(t), shapeAcross(tr)),
                    vec3(shapeAcross(l), 0.0, shapeAcross(r)),
                    vec3(shapeAcross(bl), shapeAcross(b), shapeAcross(br))) /
           layerPixels;
  // The weights sum to 16 on each side, two pixels apart.
  float slope = length(slope3x3(vec3(tl.x, t.x, tr.x), vec3(l.x, 0.0, r.x),
                                vec3(bl.x, b.x, br.x))) / 32.0;
  return Relief(normalize(vec3(-d.x, d.y, -1.0)), shape(height), height, slope);
}

float DistributionGGX(vec3 N, vec3 H, float roughness) {
  float a = roughness * roughness;
  float a2 = a * a;
  float NdotH = max(dot(N, H), 0.0);
  float denom = NdotH * NdotH * (a2 - 1.0) + 1.0;
  return a2 / (PI * denom * denom);
}

float GeometrySchlickGGX(float NdotV, float roughness) {
  float r = roughness + 1.0;
  float k = r * r / 8.0;
  return NdotV / (NdotV * (1.0 - k) + k);
}

float GeometrySmith(vec3 N, vec3 V, vec3 L, float roughness) {
  return GeometrySchlickGGX(max(dot(N, L), 0.0), roughness) *
         GeometrySchlickGGX(max(dot(N, V), 0.0), roughness);
}

vec3 fresnelSchlick(float cosTheta, vec3 F0) {
  return F0 + (1.0 - F0) * pow(max(1.0 - cosTheta, 0.0), 5.0);
}

float luma(vec3 color) { return dot(color, vec3(0.2125, 0.7154, 0.0721)); }

// Type 0 lights from its position towards each point; type 1 along target -> position.
vec3 light(float type, vec3 lightPosition, vec3 targetPosition, vec3 lightColor,
           float specStrength, vec3 WorldPos, vec3 N, vec3 V, vec3 F0, vec3 albedo) {
  vec3 ld = mix(lightPosition - WorldPos, lightPosition - targetPosition, type);
  // A light exactly at the point has no direction; a floor on the distance keeps the result
  // finite (it lights nothing there, as N.L is 0) where normalize would give NaN.
  float dist = max(length(ld), 1e-6);
  vec3 L = ld / dist;
  vec3 H = normalize(V + L);
  float attenuation = luma(albedo) * specStrength / (dist * dist * dist);
  vec3 radiance = lightColor * attenuation;

  float NDF = DistributionGGX(N, H, roughness);
  float G = GeometrySmith(N, V, L, roughness);
  vec3 F = fresnelSchlick(max(dot(H, V), 0.0), F0);
  vec3 specular = NDF * G * F / (4.0 * max(dot(N, V), 0.0) * max(dot(N, L), 0.0) + 0.001);

  vec3 kD = (1.0 - F) * (1.0 - metallic);
  float NdotL = max(dot(N, L), 0.0);
  return (kD * albedo / PI + specular) * radiance * NdotL;
}

// How much of the pixel lies on the kept side of the cut line: a ramp one pixel wide across it,
// from the pixel's signed distance to the line (height above the cut over the slope). On the
// plateau, where the heights stop at 1 and have no slope, a cut at or below it keeps all.
float cutCoverage(Relief r) {
  if (cutHeight <= 0.0) return 1.0;
  if (r.height >= 1.0 && cutHeight <= 1.0) return 1.0;
  return clamp(0.5 + (r.height - cutHeight) / max(r.slope, 1e-6), 0.0, 1.0);
}

// Edge Feather's ramp above the edge clip, started half a pixel further out so that, however
// narrow, it meets the cut's own ramp; with no width (smoothstep's edges equal, undefined) the cut
// alone.
float featherAlpha(Relief r) {
  float top = edgeClip + (1.0 - edgeClip) * edgeFeather;
  if (top <= edgeClip) return 1.0;
  return smoothstep(edgeClip, top, shape(r.height + 0.5 * r.slope));
}

void main() {
  here = pixelCentre();
  uvLayer = here / layerSize;
  Relief r = relief();
  vec4 info = vec4(r.normal, r.shaped);
  vec3 sp = vec3(uvLayer, 0.0);
  vec3 camPos = vec3(0.5, 0.5, -1.0);
  vec3 albedo = mapColor(uvLayer - info.w * info.xy * bevelHeight);
  vec3 N = info.xyz;
  vec3 V = normalize(camPos - sp);
  vec3 F0 = mix(vec3(0.04), vec3(1.0), metallic);
  vec3 Lo = light(lt1, lp1, ltarget1, specColor1.rgb, specStrength1, sp, N, V, F0, albedo) +
            light(lt2, lp2, ltarget2, specColor2.rgb, specStrength2, sp, N, V, F0, albedo);
  vec3 color = ambientStrength * albedo + Lo;
  // The silhouette's coverage, never more than the layer's own alpha, cut inside the shape.
  float coverage = dot(coverageHere(coverageMap), coverageChannel);
  float edge = min(coverage, min(cutCoverage(r), featherAlpha(r)));
  // Colour and coverage rounded to the levels the host receives, then premultiplied, so that
  // the composite over the side weighs colour by coverage. The target keeps them close enough
  // that the final conversion, dividing the alpha out, rounds each back to the same level;
  // rounded only there, some would move by one. Float worlds keep colour above 1 and are not
  // rounded.
  float alpha = toLevels(edge);
  vec3 level = toLevels(clamp(color, 0.0, colourCeiling));
#ifdef OVER_TARGET
  vec4 c = vec4(level * alpha, alpha) + texelFetch(under, ivec2(gl_FragCoord.xy), 0) * (1.0 - alpha);
  colourOut = c.a <= 0.0 || c.a < transparentBelow ? vec4(0.0)
                                                   : vec4(c.a, c.rgb / c.a) / outputMultiplier;
#else
  if (hostOrder > 0.5) {
    colourOut = alpha <= 0.0 || alpha < transparentBelow ? vec4(0.0)
                                                         : vec4(alpha, level) / outputMultiplier;
  } else {
    colourOut = vec4(level * alpha, alpha);
  }
#endif
}
