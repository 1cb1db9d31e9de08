// Components that draw a mesh with a material at their object's pose.
//
// A renderer draws while it is enabled and its object is active, on the cameras whose culling
// mask holds its object's layer. `material` may be swapped at any time; a null material or mesh
// draws nothing.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class Camera;
struct QualityLevel;

// How much nearer than it is a thing looks through `cam` than through a 60-degree view, times
// the quality's bias toward simpler versions: distances times this are what Renderer::levels
// are chosen by.
float DetailScale(const Camera& cam, const QualityLevel& quality);

class Renderer : public Component {
public:
    // A simpler stand-in drawn from `distance` units on, as seen by a camera with a 60-degree
    // field of view; a narrower view moves the switch out in proportion (a scope magnifies the
    // near mesh back in), and lower quality levels move it in. A level whose mesh has no
    // triangles draws nothing from its distance on. A skinned renderer's levels are skinned
    // with the same bones.
    struct Level {
        MeshPtr mesh;
        float distance = 0.0f;
    };

    MaterialPtr material;
    bool castShadows = true;
    bool receiveShadows = true;
    std::vector<Level> levels;  // by increasing distance; culling and bounds follow drawnMesh()

    virtual const Mesh* drawnMesh() const = 0;
    // `distance` already scaled to a 60-degree view.
    const Mesh* MeshAtDistance(float distance) const;
    // World-space box used for culling and blob shadows.
    virtual Bounds worldBounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

class MeshRenderer final : public Renderer {
public:
    MeshPtr mesh;

    const Mesh* drawnMesh() const override { return mesh.get(); }
    Bounds worldBounds() const override;
};

// A mesh bent by bones: each vertex follows up to four bone transforms. `bones[i]` pairs with
// the mesh's bindPoses[i]; the bones are objects of this renderer's hierarchy and must live as
// long as it does. A missing bone holds its vertices at the renderer's own pose.
class SkinnedMeshRenderer final : public Renderer {
public:
    MeshPtr sharedMesh;
    std::vector<Transform*> bones;
    float boundsMargin = 1.5f;  // the bind-pose box, at this object's pose, grown to cover moving limbs

    const Mesh* drawnMesh() const override { return sharedMesh.get(); }
    Bounds worldBounds() const override;
    // World matrices that take bind-pose vertices to the bones' current poses.
    void ComputePalette(std::vector<glm::mat4>& out) const;
};

}  // namespace engine
