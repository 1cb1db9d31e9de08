// The working state of DesignRifle, shared by the files that shape each group of parts
// (rifle_design.cpp: receiver, barrel, muzzle, magazine, action; rifle_design_stock.cpp: stock,
// grip, forend, bipod; rifle_design_optics.cpp: sights, scopes, rails). Not for other users.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <span>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "assets/guns/part_builder.h"
#include "assets/guns/rifle_design.h"

namespace content {

class Designer {
public:
    Designer(const GunDef& gun, GunType type);

    // The builder of a part (made on first use at `pivot`, gun space). Shapes are added in gun
    // space; the pivot is taken off when the part is built.
    PartBuilder& Part(const std::string& name, PartRole role, glm::vec3 pivot = glm::vec3(0.0f));
    bool Has(const std::string& name) const { return parts_.count(name) != 0; }
    glm::vec4 Color(PartRole role) const { return looks_[static_cast<size_t>(role)].color; }
    // The role of polymer-or-steel parts (magazines, chassis) for this finish.
    PartRole PolymerRole() const;

    RifleDesign Build();

    const GunDef& gun;
    const GunModelDef& model;
    const bool sniper;
    const bool bullpup;
    RifleDesign design;

    // [SECTION] layout, gun space (see rifle_design.h)
    float receiverRear = -0.13f, receiverFront = 0.16f;
    float receiverTop = 0.017f;   // where rails and mounts sit
    float gripZ = -0.035f;        // top front of the pistol grip
    float magZ = 0.05f;           // centre of the magazine well
    float magTopY = -0.02f;
    float barrelRadius = 0.012f;  // at the chamber
    float muzzleRadius = 0.009f;
    float barrelEnd = 0.6f;       // z of the bare muzzle
    float forendEnd = 0.4f;       // z of the forend or handguard tip
    float forendTop = -0.01f;
    float handguardRadius = 0.022f;

private:
    struct Entry {
        PartRole role;
        glm::vec3 pivot;
        std::unique_ptr<PartBuilder> builder;
        int order;
    };
    std::map<std::string, Entry> parts_;
    std::array<RoleLook, static_cast<size_t>(PartRole::kCount)> looks_;
};

// [SECTION] shaping steps, in the order DesignRifle runs them
void ShapeReceiver(Designer& d);
void ShapeStock(Designer& d);
void ShapeForend(Designer& d);
void ShapeBarrel(Designer& d);
void ShapeMuzzle(Designer& d);
void ShapeMagazine(Designer& d);
void ShapeAction(Designer& d);
void ShapeOptic(Designer& d);
void ShapeRails(Designer& d);
void ShapeBipod(Designer& d);

// [SECTION] helpers
inline glm::mat4 Translate(glm::vec3 t) { return glm::translate(glm::mat4(1.0f), t); }
// Rotation by euler degrees (Z, X, then Y, as transforms do).
glm::mat4 Rotate(glm::vec3 degrees);
// A lathe along the segment a -> b instead of +Z (rings' z measured from a).
void LatheAlong(PartBuilder& b, glm::vec3 a, glm::vec3 dir, std::span<const glm::vec2> rings, int segments, glm::vec4 color);
// A rounded rod from a to b of radius r.
void Rod(PartBuilder& b, glm::vec3 a, glm::vec3 c, float r, glm::vec4 color, int segments = 8);
// A simple tube on the bore axis from z0 to z1.
void Tube(PartBuilder& b, float z0, float z1, float r, glm::vec4 color, int segments = 12, float y = 0.0f);

}  // namespace content
