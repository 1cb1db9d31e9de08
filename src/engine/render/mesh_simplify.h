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

// A stand-in of `segments` x `rings` faces for a roundish static mesh seen from hundreds of
// units (a crown, a boulder, a drift): a latitude-longitude ball in the mesh's box, each
// vertex pushed out to the mesh's furthest extent in its direction, coloured by the mesh's
// vertices around that direction and shaded as a smooth ball. It keeps the outline's size and
// the colours of each side (a snow cap on top, a trunk's brown below), not hollows or arms.
//
//   MeshPtr distant = HullStandIn(*boulder);     // 12 triangles: a six-sided double pyramid
//   MeshPtr crown = HullStandIn(*lumps, 5, 3);   // 20 triangles: rounder
MeshPtr HullStandIn(const Mesh& mesh, int segments = 6, int rings = 2);

}  // namespace engine
