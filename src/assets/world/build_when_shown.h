// Builds what a part of a scene draws only once that part is on at the end of a frame's updates
// (just before the frame is drawn): the looks of a scene that a level switches off at its start
// never cost load time or memory. What the level needs at load (colliders for physics and the
// nav mesh) is built at once, not here.
//
//   AddBuildWhenShown(desert, [kit](engine::Transform* set) { kit->props.Build(set, "DesertProps"); });
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace content {

class BuildWhenShown final : public engine::Component {
public:
    std::function<void(engine::Transform* set)> build;  // runs once, with this object's transform

    void LateUpdate() override;
};

void AddBuildWhenShown(engine::Transform* set, std::function<void(engine::Transform* set)> build);

}  // namespace content
