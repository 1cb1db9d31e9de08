// Draws a regular grid of heights as square chunks of mesh, built on all cores: the terrain's
// surface and the far land share it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/transform.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"

namespace content {

// Colour of the ground at a point with its (unit) normal.
using GroundColorFunction = std::function<glm::vec4(glm::vec3 point, glm::vec3 normal)>;

struct HeightGrid {
    glm::vec2 origin;  // x, z of sample (0, 0)
    float spacing = 1.0f;
    int samplesX = 0, samplesZ = 0;
    const std::vector<float>* heights = nullptr;  // samplesX * samplesZ, row by row along x

    float At(int x, int z) const;  // clamped to the grid
};

struct GridChunkStyle {
    int cellsPerChunk = 50;  // 100 units of the playable terrain
    float tileSize = 6.0f;  // units per repeat of the material's texture
    // Cells (by grid index of their first corner) for which this is true are left out; a chunk
    // left with nothing is not made.
    std::function<bool(int cellX, int cellZ)> skipCell;
    // From each of these distances (increasing, at a 60-degree view) a chunk draws every second
    // sample of the level before, with a skirt at least `skirtDepth` deep (and twice the level's
    // height error) over the seams with finer neighbours. A chunk switches later where the
    // coarser level's largest height error would look bigger than `maxErrorPixels` on a screen
    // 720 pixels high; a chunk with skipped cells keeps one level.
    std::vector<float> coarserFrom{150.0f, 300.0f};
    float skirtDepth = 3.0f;
    float maxErrorPixels = 2.0f;
    // Where the camera can be: triangles facing away from every point of this box are left out,
    // as from there they would only ever be culled as back faces. An empty box keeps them all.
    engine::Bounds seenFrom;
};

// Chunk objects "<name>_<i>" under `parent`, smooth-shaded, coloured by `color`, casting no
// shadows; their meshes are draw-only (Mesh::drawOnly). `color` and `style.skipCell` are called from several threads at once.
void AddGridChunks(engine::Transform* parent, const std::string& name, const HeightGrid& grid, const GroundColorFunction& color,
                   const engine::MaterialPtr& material, const GridChunkStyle& style);

// heights[z * samplesX + x] = height(origin + (x, z) * spacing), rows computed on all cores.
std::vector<float> SampleHeights(glm::vec2 origin, float spacing, int samplesX, int samplesZ,
                                 const std::function<float(float x, float z)>& height);

}  // namespace content
