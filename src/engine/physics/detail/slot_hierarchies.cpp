/*
 * Files each collider slot under its transform's current root and keeps the links between slot,
 * hierarchy and root lookup in step. A hierarchy is created when the first slot joins its root and
 * erased when its last slot leaves. VisitChanged compares a root's change counter with the value
 * it last saw, passes over hierarchies where nothing happened, and refiles slots whose root has
 * changed.
 */
#include "engine/physics/detail/slot_hierarchies.h"

#include "engine/physics/detail/body.h"

namespace engine::detail {

void SlotHierarchies::Join(ColliderSlot& slot) {
    Transform* root = slot.transform->root();
    SlotHierarchy*& found = byRoot_[root];
    // A dead root's address may come back with a new object: that is another hierarchy.
    if (!found || found->root.get() != root->gameObject()) {
        list_.push_back(std::make_unique<SlotHierarchy>());
        found = list_.back().get();
        found->root = root->gameObject();
        found->rootTransform = root;
        found->index = list_.size() - 1;
    }
    found->fresh = true;
    slot.hierarchy = found;
    slot.inHierarchy = found->slots.size();
    found->slots.push_back(&slot);
}

void SlotHierarchies::Leave(ColliderSlot& slot) {
    SlotHierarchy* h = slot.hierarchy;
    if (!h) return;
    ColliderSlot* last = h->slots.back();
    // The last slot fills the gap and takes over its index, so {A, B, C} without A becomes {C, B}.
    h->slots[slot.inHierarchy] = last;
    last->inHierarchy = slot.inHierarchy;
    h->slots.pop_back();
    slot.hierarchy = nullptr;
    if (h->slots.empty()) Erase(*h);
}

void SlotHierarchies::Erase(SlotHierarchy& hierarchy) {
    auto at = byRoot_.find(hierarchy.rootTransform);
    // The address may already map to a newer hierarchy, which has to keep its entry.
    if (at != byRoot_.end() && at->second == &hierarchy) byRoot_.erase(at);
    const size_t i = hierarchy.index;
    if (i != list_.size() - 1) {
        std::swap(list_[i], list_.back());
        list_[i]->index = i;
    }
    list_.pop_back();
}

void SlotHierarchies::VisitChanged(const std::function<void(ColliderSlot&)>& visit) {
    // Refiling waits until the loops end: Leave and Join change the lists being walked, and Leave
    // can erase a hierarchy.
    std::vector<ColliderSlot*> moved;
    for (const auto& owned : list_) {
        SlotHierarchy& h = *owned;
        const GameObject* root = h.root.get();
        if (root) {
            const std::uint64_t change = root->transform()->hierarchyChange();
            if (change == h.seenChange && !h.fresh) continue;
            h.seenChange = change;
            h.fresh = false;
        }
        for (ColliderSlot* slot : h.slots) {
            if (!root || slot->transform->root() != h.rootTransform) moved.push_back(slot);
            else visit(*slot);
        }
    }
    for (ColliderSlot* slot : moved) {
        Leave(*slot);
        Join(*slot);
        visit(*slot);
    }
}

}  // namespace engine::detail
