// Builds what a part of a scene draws only once that part is on at the end of a frame's updates
// (just before the frame is drawn): the looks of a scene that a level switches off at its start
// never cost load time or memory. What the level needs at load (colliders for physics and the
// nav mesh) is built at once, not here.
//
//   AddBuildWhenShown(desert, [kit](engine::Transform* set) { kit->props.Build(set, "DesertProps"); });
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "assets/world/far_land.h"
#include "assets/world/prop_scatter.h"

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace content {

class BuildWhenShown final : public engine::Component {
public:
    std::function<void(engine::Transform* set)> build;  // runs once, with this object's transform

    void LateUpdate() override;
};

void AddBuildWhenShown(engine::Transform* set, std::function<void(engine::Transform* set)> build);

// A far land's line of one prop (the tree lines, the cacti): `count` copies of `mesh`, with its
// distant stand-in, between `from` and `to` units out (FarLand::Scatter).
struct FarPropLine {
    const engine::Mesh* mesh = nullptr;
    const engine::Mesh* distant = nullptr;
    engine::MaterialPtr material;
    int count = 0;
    float from = 0.0f, to = 0.0f, maxSlopeNormalY = 0.0f;
    std::uint32_t seed = 0;
    float tintJitter = 0.15f;
};

// What a look draws, built once it is first shown: the terrain's surface ("<look>Ground"), the
// far land ("<look>FarLand") with its line of props ("<look>Far<lineName>"), then the props and
// detail its batches hold ("<look>Props", "<look>Detail"). `batches` keeps alive what the batches
// and the line copy.
void AddLookWhenShown(engine::Transform* set, const std::string& look, std::shared_ptr<LookBatches> batches,
                      std::shared_ptr<const Terrain> terrain, GroundColorFunction groundColor, engine::MaterialPtr groundMaterial,
                      FarLandShape far, FarPropLine line, const std::string& lineName);

}  // namespace content
