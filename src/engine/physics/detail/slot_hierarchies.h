// The colliders in physics grouped by the root of their hierarchy, so that a fixed step looks
// only at hierarchies in which some pose changed since the step before: a level's scenery,
// thousands of colliders under one root, is passed over while only the herd moves.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"

namespace engine::detail {

struct ColliderSlot;

struct SlotHierarchy {
    Ref<GameObject> root;  // empty once the root is gone (its slots were moved elsewhere)
    const Transform* rootTransform = nullptr;
    std::uint64_t seenChange = 0;  // the root's hierarchyChange() when last looked at
    bool fresh = true;             // slots joined since: look at it whatever the root says
    std::vector<ColliderSlot*> slots;
    size_t index = 0;  // in the list
};

class SlotHierarchies {
public:
    void Join(ColliderSlot& slot);
    void Leave(ColliderSlot& slot);
    // Calls `visit` for every slot of a hierarchy changed since the last call. A slot found under
    // another root than its hierarchy's (it was moved) joins that root's hierarchy and is visited.
    void VisitChanged(const std::function<void(ColliderSlot&)>& visit);

private:
    void Erase(SlotHierarchy& hierarchy);

    std::vector<std::unique_ptr<SlotHierarchy>> list_;
    std::unordered_map<const Transform*, SlotHierarchy*> byRoot_;  // live roots only
};

}  // namespace engine::detail
