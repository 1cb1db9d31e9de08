// Coarse stand-ins for things seen from far away, made from any static mesh by vertex
// clustering: the mesh's box is cut into cubes of `cellSize`, all vertices in one cube become
// one vertex (their mean position, colour and normal), and triangles that collapse are dropped.
// The shape keeps its outline and colours at the scale of a cube, with a fraction of the
// vertices. Each merged vertex takes the UV of the first vertex of its cube (a tiling texture
// then still samples a texel of the surface), and a skinned mesh stays skinned by the same bones:
// each merged vertex follows that first vertex's bones.
//
//   MeshPtr distant = SimplifyMesh(*pine, 1.2f);
#pragma once

#include "engine/render/mesh.h"

namespace engine {

MeshPtr SimplifyMesh(const Mesh& mesh, float cellSize);

}  // namespace engine
