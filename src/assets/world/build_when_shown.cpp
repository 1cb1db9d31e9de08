#include "assets/world/build_when_shown.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace content {

void BuildWhenShown::LateUpdate() {
    if (!build) return;
    const auto run = std::move(build);
    build = nullptr;
    run(transform());
    engine::Destroy(this);
}

void AddBuildWhenShown(engine::Transform* set, std::function<void(engine::Transform* set)> build) {
    set->gameObject()->AddComponent<BuildWhenShown>()->build = std::move(build);
}

}  // namespace content
