// The procedural model of one rifle, made from its GunModelDef: part meshes in gun space (+Z to
// the muzzle, +Y up, metres, the bore on the Z axis, the trigger at z = 0) with the points that
// the rig hangs things on (hands, muzzle, ejection port, magazine well, sight line).
//
// Designs are pure data; RifleDesignFor caches one per gun, so a rig built at level start only
// makes scene objects.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "assets/guns/gun_defs.h"
#include "assets/guns/rifle_finish.h"
#include "engine/render/mesh.h"

namespace content {

struct RifleDesign {
    struct Part {
        std::string name;     // "Stock", "Barrel", "Scope", "Magazine", "Bolt", ...
        PartRole role;
        engine::MeshPtr mesh;  // relative to `pivot`
        glm::vec3 pivot{0.0f};  // the part object's position in gun space
    };
    std::vector<Part> parts;

    glm::vec3 muzzle{0.0f};        // tip of the barrel or muzzle device
    glm::vec3 ejectionPort{0.0f};  // on the right of the receiver
    glm::vec3 magazineWell{0.0f};  // top of the magazine: the Magazine part's pivot
    glm::vec3 boltPivot{0.0f};     // the Bolt part's pivot (on the bore axis)
    glm::vec3 rightHand{0.0f};     // wrist of the hand on the pistol grip
    glm::vec3 leftHand{0.0f};      // wrist of the hand under the forend
    float gripLean = 18.0f;        // degrees the grip leans back from vertical
    float forendHalfWidth = 0.022f;
    float forendBottom = -0.04f;   // y under the forend where the left palm rests
    float sightHeight = 0.05f;     // sight line above the bore
    float sightRear = 0.0f;        // z of the eyepiece or rear sight
    float rear = -0.5f;            // z of the butt
    bool boltAction = true;

    // The gloved hands and sleeved forearms that hold it, one skinned mesh in gun space over
    // the bones kHandBones (arm and hand, right then left), each bone at its wrist point.
    static constexpr const char* kHandBones[4] = {"Arm_R", "Hand_R", "Arm_L", "Hand_L"};
    engine::MeshPtr hands;
    glm::vec3 wrists[2]{};  // right, left

    float length() const { return muzzle.z - rear; }
    const Part* Find(const std::string& name) const;
};

RifleDesign DesignRifle(const GunDef& gun, GunType type);
// The design of a gun of the game's catalog, made on first use and kept.
const RifleDesign& RifleDesignFor(GunType type, int id);

}  // namespace content
