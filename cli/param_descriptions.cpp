/*
 * Keeps a fixed table that pairs each parameter name the listing prints with one line on what that
 * parameter does to the image, and looks a name up in it. The table is a constexpr array of
 * string_view pairs over string literals, so the views it returns stay valid for the whole run.
 * Its names must match the names the listing uses exactly, including "(input layer)", which
 * param_listing.cpp gives to index 0 in place of the declared name. A name that is missing from
 * the table, or spelled differently, gets no description at all rather than an error, so a renamed
 * parameter silently loses its line.
 */
#include "param_descriptions.h"

#include <algorithm>
#include <iterator>

namespace ostra::cli {
namespace {

// Read from what the module's passes do with each value: the height map (distance to the edge
// over Bevel End, shaped by Bevel Start and Gamma, blurred by Smooth), the side the extrusion
// draws, and the surface's two Cook-Torrance lights and colour map.
constexpr ParamDescription kDescriptions[] = {
    {"(input layer)",
     "the layer the effect is applied to: its alpha is the shape that is bevelled"},
    {"Bevel Start",
     "pixels in from the layer's edge where the bevel starts to rise; the rim before it stays flat "
     "at the bottom"},
    {"Bevel End",
     "pixels in from the layer's edge where the bevel reaches full height; beyond it the top is "
     "flat, so a larger value gives a wider, gentler slope"},
    {"Bevel Height",
     "percent: how far the colour map is shifted along the bevel's slope, as if seen through a "
     "raised surface; no visible change with Map Type Color"},
    {"Gamma",
     "no unit: bends the bevel's profile; above 1 it rises steeply at the edge and rounds into "
     "the top, below 1 it starts gently and steepens, 1 is an even S-curve"},
    {"Smooth",
     "pixels: blurs the bevel's heights over this radius, rounding creases and sharp corners; 0 "
     "leaves them crisp"},
    {"Extrude",
     "no unit: how deep a side drawn behind the shape reaches towards Extrude Center, as a share "
     "of each point's distance from it: about a tenth of the way at 20, a sixth at 40; 0 draws "
     "no side"},
    {"Extrude Center",
     "layer pixels X,Y: the point the extrusion's side reaches towards, as if the shape were seen "
     "from there; the default is the layer's centre"},
    {"Edge Clip",
     "percent of the bevel's height: cuts away the outer part of the bevel that lies below it, "
     "leaving a smaller shape with a hard edge"},
    {"Edge Feather",
     "percent: fades the cut edge in over a band above the clip, up to a tenth of the bevel's "
     "height at 100 %; 0 keeps it hard"},
    {"Map Type",
     "where the surface's colour comes from: one Color, the Map Layer, or a generated pattern "
     "(Golden, Cyber Punk, Rainbow)"},
    {"Color", "R,G,B 0 to 255: the surface's colour with Map Type Color"},
    {"Map Layer",
     "a layer (render --map-layer FILE) whose pixels colour the surface with Map Type Custom "
     "Layer, stretched over the output"},
    {"Map Size",
     "percent: the pattern's scale; larger gives coarser, calmer bands with less fine detail "
     "(patterns only)"},
    {"Map Evolution",
     "degrees: the pattern's phase; animate it to make the bands flow (patterns only)"},
    {"Metallic",
     "percent: how much the surface reflects like metal; more gives stronger, whiter highlights "
     "and less of the colour's own diffuse light"},
    {"Roughness",
     "percent: how far highlights spread; low gives small sharp glints, high a broad soft sheen"},
    {"Ambient",
     "percent: light reaching every point evenly, times the surface colour; lifts the shadowed "
     "slopes"},
    {"Extrusion Darken",
     "percent: how much darker the extrusion's side is lit than the bevel; at 0 it gets half the "
     "light, at 100 % it is black"},
    {"Quality",
     "resolution of the height map: High every pixel, Medium half, Low a third of each side; "
     "lower renders faster with a softer bevel"},
    {"L1 Type",
     "Point Light shines from L1 Position out to each point; Parallel Light shines everywhere in "
     "one direction, from L1 Position towards L1 Target"},
    {"L1 Position", "layer pixels X,Y: where light 1 sits over the layer"},
    {"L1 Height",
     "percent of the layer's size: how high light 1 hangs above the surface; lower gives grazing "
     "light and deeper shading"},
    {"L1 Target",
     "layer pixels X,Y: where a Parallel Light aims from L1 Position; a Point Light ignores it"},
    {"L1 Color", "R,G,B 0 to 255: light 1's colour"},
    {"L1 Intensity",
     "percent: light 1's strength; it falls off with distance, and brighter surface colours catch "
     "more of it; 0 turns the light off"},
    {"L2 Type",
     "Point Light shines from L2 Position out to each point; Parallel Light shines everywhere in "
     "one direction, from L2 Position towards L2 Target"},
    {"L2 Position", "layer pixels X,Y: where light 2 sits over the layer"},
    {"L2 Height",
     "percent of the layer's size: how high light 2 hangs above the surface; lower gives grazing "
     "light and deeper shading"},
    {"L2 Target",
     "layer pixels X,Y: where a Parallel Light aims from L2 Position; a Point Light ignores it"},
    {"L2 Color", "R,G,B 0 to 255: light 2's colour"},
    {"L2 Intensity",
     "percent: light 2's strength; it falls off with distance, and brighter surface colours catch "
     "more of it; 0 turns the light off"},
};

}  // namespace

// Searches the table in its own order and stops at the first entry whose name is equal; case,
// spaces and punctuation all count, so "bevel start" or "Bevel  Start" finds nothing.
std::string_view describeParam(std::string_view name) {
  // The lambda compares the string_views by content, not by address, so a name built at run time
  // from the host's records still matches a literal here.
  const auto found = std::find_if(std::begin(kDescriptions), std::end(kDescriptions),
                                  [name](const ParamDescription& d) { return d.name == name; });
  // An empty view means no entry: the table listing prints "-" in its place and the JSON listing
  // carries an empty string.
  return found == std::end(kDescriptions) ? std::string_view() : found->text;
}

}  // namespace ostra::cli
