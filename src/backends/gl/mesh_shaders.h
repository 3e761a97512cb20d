#pragma once
// The shaders of the mesh renderers, drawn as one quad per instance: solids
// (spheres and rods) ray-cast per pixel for their normal and depth, flat
// shapes (discs, quads, rings) cut out of their quad. Both light the surface
// alike and smooth their outlines by the pixel's own coverage.
#include <string>

namespace snipnet {

std::string SolidVertexShader();
std::string SolidFragmentShader();
std::string FlatVertexShader();
std::string FlatFragmentShader();

}  // namespace snipnet
